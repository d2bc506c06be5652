/*
 * Parses one HTTP/1.x request from bytes that arrive in pieces of any size. The state goes from
 * the head to the body, if there is one, and ends as done or failed, after which further bytes are
 * ignored. The head is gathered up to its blank line and then parsed in one go, which decides
 * whether the body is framed by a length or in chunks. Bytes that follow the head in the same
 * piece go straight on to the body. A failure keeps the HTTP status that describes it.
 */
#include "platform/services/HttpRequestReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
constexpr size_t kMaxChunkLine = 1024;  // a chunk's size line with its extensions

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A decimal length of at most 18 digits, or false.
bool ParseLength(const std::string& text, size_t& out) {
  // Digits only, so a sign or a space is refused; 18 of them fit 64 bits, so stoull cannot
  // overflow there.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  out = std::stoull(text);
  return true;
}

// A chunk size in hexadecimal (its extensions after ';' ignored), or false.
bool ParseChunkSize(const std::string& line, size_t& out) {
  const std::string digits = Trim(line.substr(0, line.find(';')));
  if (digits.empty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), ::isxdigit)) return false;
  out = std::stoull(digits, nullptr, 16);
  return true;
}
}  // namespace

HttpRequestReader::HttpRequestReader(size_t maxHeaderBytes, size_t maxBodyBytes)
    : maxHeader(maxHeaderBytes), maxBody(maxBodyBytes) {}

HttpRequestReader::State HttpRequestReader::Feed(const char* data, size_t size) {
  if (current == State::Head) {
    FeedHead(data, size);
  } else if (current == State::Body) {
    FeedBody(data, size);
  }
  return current;
}

// Answers true at most once for a request, and only while its body is still awaited: the call
// clears the flag whatever the answer.
bool HttpRequestReader::TakeContinue() {
  const bool take = expectContinue && current == State::Body;
  expectContinue = false;
  return take;
}

void HttpRequestReader::Fail(int status) {
  current = State::Failed;
  failStatus = status;
  // Swapping with an empty string gives the memory back, which clear() need not do.
  std::string().swap(requestBody);
  std::string().swap(chunkLine);
}

void HttpRequestReader::FeedHead(const char* data, size_t size) {
  // The blank line may be split between two pieces, so the search backs up over the last three
  // bytes already held.
  const size_t searchFrom = head.size() < 3 ? 0 : head.size() - 3;
  const size_t room = maxHeader + 4 - std::min(head.size(), maxHeader + 4);
  head.append(data, std::min(size, room));
  const size_t end = head.find("\r\n\r\n", searchFrom);
  if (end == std::string::npos) {
    if (head.size() > maxHeader) Fail(431);
    return;
  }
  const size_t bodyStart = end + 4;
  // How much of `data` belonged to the head: with 50 bytes held before and the body starting at
  // 64, 14 were used and the rest is body.
  const size_t consumedHere = bodyStart - (head.size() - std::min(size, room));
  // Keeps the last line's "\r\n", so ParseHead finds a line end after every line.
  head.resize(end + 2);
  if (head.size() > maxHeader) return Fail(431);
  ParseHead();
  std::string().swap(head);
  if (current == State::Body) FeedBody(data + consumedHere, size - consumedHere);
}

void HttpRequestReader::ParseHead() {
  const size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1 || requestLine.compare(sp2 + 1, 7, "HTTP/1.") != 0) return Fail(400);
  requestMethod = requestLine.substr(0, sp1);
  const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  if (target.empty() || target[0] != '/') return Fail(400);
  requestPath = target.substr(0, target.find('?'));

  bool hasLength = false;
  for (size_t at = lineEnd + 2; at < head.size();) {
    const size_t next = head.find("\r\n", at);
    const std::string line = head.substr(at, next - at);
    at = next + 2;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return Fail(400);
    const std::string name = Lower(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (name == "content-length") {
      size_t length = 0;
      // A repeated length is accepted when it agrees: 5 and 5 pass, 5 and 6 do not.
      if (!ParseLength(value, length) || (hasLength && length != contentLength)) return Fail(400);
      hasLength = true;
      contentLength = length;
    } else if (name == "transfer-encoding") {
      if (Lower(value) != "chunked") return Fail(501);
      chunked = true;
    } else if (name == "expect") {
      expectContinue = Lower(value) == "100-continue";
    }
  }
  // With both given, the two could disagree on where the body ends.
  if (chunked && hasLength) return Fail(400);
  const bool mayHaveBody = requestMethod != "GET" && requestMethod != "HEAD" && requestMethod != "DELETE";
  if (!chunked && !hasLength && mayHaveBody) return Fail(411);
  if (contentLength > maxBody) return Fail(413);
  // Not reserved ahead: memory is held only for bytes that came.
  current = chunked || contentLength > 0 ? State::Body : State::Done;
}

void HttpRequestReader::FeedBody(const char* data, size_t size) {
  while (size > 0 && current == State::Body) {
    if (!chunked) {
      const size_t take = std::min(size, contentLength - requestBody.size());
      requestBody.append(data, take);
      if (requestBody.size() == contentLength) current = State::Done;
      return;
    }
    const size_t used = FeedChunked(data, size);
    data += used;
    size -= used;
  }
}

// Takes bytes of a chunked body up to the end of the current piece; how many it took.
size_t HttpRequestReader::FeedChunked(const char* data, size_t size) {
  if (chunk == Chunk::Data) {
    const size_t take = std::min(size, chunkLeft);
    requestBody.append(data, take);
    chunkLeft -= take;
    if (chunkLeft == 0) chunk = Chunk::DataEnd;
    return take;
  }
  const char* newline = static_cast<const char*>(std::memchr(data, '\n', size));
  const size_t take = newline ? static_cast<size_t>(newline - data) + 1 : size;
  chunkLine.append(data, take);
  if (chunkLine.size() > kMaxChunkLine) {
    Fail(chunk == Chunk::Trailer ? 431 : 400);
  } else if (newline && !EndChunkLine()) {
    Fail(400);
  }
  return take;
}

// The line in chunkLine is complete: moves to the next piece of the body; false when malformed.
bool HttpRequestReader::EndChunkLine() {
  std::string line;
  line.swap(chunkLine);
  if (line.size() < 2 || line[line.size() - 2] != '\r') return false;
  line.resize(line.size() - 2);
  // For the lines "5", "hello", "", "0", "" the pieces run Size, Data, DataEnd, Size, Trailer, and
  // the last empty line ends the body. Trailer fields are read and dropped.
  switch (chunk) {
    case Chunk::DataEnd:
      chunk = Chunk::Size;
      return line.empty();
    case Chunk::Trailer:
      if (line.empty()) current = State::Done;
      return true;
    default:
      break;
  }
  size_t length = 0;
  if (!ParseChunkSize(line, length)) return false;
  // The bytes held never exceed the cap, so the subtraction cannot wrap. With a cap of 100 and 60
  // bytes held, a size line of "32" means 50 and is refused, as only 40 are left. The result is
  // still true, so that the caller does not replace 413 with 400.
  if (length > maxBody - requestBody.size()) {
    Fail(413);
    return true;
  }
  chunkLeft = length;
  chunk = length == 0 ? Chunk::Trailer : Chunk::Data;
  return true;
}
