#include "platform/services/TuningServer.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

struct TuningServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> finished{false};
};

TuningServer::TuningServer(std::string filePath, std::string name)
    : impl(std::make_unique<Impl>()), file(std::move(filePath)), servedName(std::move(name)) {}

TuningServer::~TuningServer() { Stop(); }

void TuningServer::Bind(int port) {
  if (boundPort > 0) throw std::runtime_error("the tuning server is already bound");
  const std::string ownRoute = std::string(kFolder) + std::filesystem::path(file).filename().string();
  const std::string namedRoute = servedName.empty() ? ownRoute : std::string(kFolder) + servedName;
  const std::string path = file;
  impl->server.Get(".*", [ownRoute, namedRoute, path](const httplib::Request& req, httplib::Response& res) {
    if (req.path != ownRoute && req.path != namedRoute) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
      res.status = 500;
      res.set_content("the tuning file cannot be read", "text/plain");
      return;
    }
    res.status = 200;
    res.set_content(bytes.str(), "application/xml; charset=utf-8");
  });
  const char* host = "127.0.0.1";
  if (port == 0) {
    boundPort = impl->server.bind_to_any_port(host);
  } else {
    boundPort = impl->server.bind_to_port(host, port) ? port : -1;
  }
  if (boundPort <= 0) {
    boundPort = 0;
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
}

void TuningServer::Serve() {
  if (boundPort <= 0) throw std::runtime_error("the tuning server is not bound");
  if (impl->thread.joinable()) return;
  impl->thread = std::thread([this] {
    impl->server.listen_after_bind();
    impl->finished = true;
  });
}

void TuningServer::Stop() {
  if (boundPort <= 0) return;
  Serve();  // a bound socket is only released by a running server
  // stop() only acts on a server that has begun listening; that takes a moment after Serve.
  while (!impl->server.is_running() && !impl->finished) std::this_thread::yield();
  impl->server.stop();
  impl->thread.join();
  boundPort = 0;
}

std::string TuningServer::baseAddress() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

std::string TuningServer::fileAddress() const {
  return baseAddress() + kFolder + (servedName.empty() ? std::filesystem::path(file).filename().string() : servedName);
}
