/*
 * Turns one setting into an encrypted, authenticated blob and back, using libsodium's secretbox.
 * The constructor hashes the store keys into the secret that Seal and Open share, so a blob opens
 * only under the store keys and salt it was sealed with. Seal writes the nonce in front of the
 * encrypted part, and Open takes the blob apart in the same order, returning nothing at the first
 * mismatch.
 */
#include "platform/storage/SettingsCipher.h"

#include <sodium.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace {
void EnsureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library failed to start");
}

// Lowest byte first on every machine, so the format does not depend on the processor: 258 is
// written as 02 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool SettingsCipher::IsValidStoreKey(const std::string& k) {
  if (k.size() != 8) return false;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char can hold.
  for (unsigned char c : k)
    if (!std::isalnum(c)) return false;
  return true;
}

SettingsCipher::SettingsCipher(const std::array<std::string, 5>& storeKeys, const std::vector<uint8_t>& salt) {
  EnsureSodium();
  if (!salt.empty() && (salt.size() < crypto_generichash_KEYBYTES_MIN || salt.size() > crypto_generichash_KEYBYTES_MAX))
    throw std::invalid_argument("an install salt must be 16 to 64 bytes long");
  std::string material = "brimfold-settings-v1";
  for (const auto& k : storeKeys) {
    if (!IsValidStoreKey(k)) throw std::invalid_argument("store keys must be 8 letters or digits each");
    // The order of the keys counts: the same five in another order give another secret.
    material += '|' + k;
  }
  // The salt keys the hash; an empty salt gives the key of unsalted saves.
  crypto_generichash(secret.data(), secret.size(), reinterpret_cast<const unsigned char*>(material.data()),
                     material.size(), salt.empty() ? nullptr : salt.data(), salt.size());
  sodium_memzero(material.data(), material.size());
}

std::vector<uint8_t> SettingsCipher::Seal(const std::string& key, const SettingsStore::Value& value) const {
  // Plain part: type byte, key length, key, value bytes.
  std::vector<uint8_t> plain;
  // Open expects 0 for int32_t, 1 for float and 2 for string, so the order of the variant's
  // alternatives is part of the save format.
  plain.push_back(static_cast<uint8_t>(value.index()));
  PutU32(plain, static_cast<uint32_t>(key.size()));
  plain.insert(plain.end(), key.begin(), key.end());
  if (const auto* i = std::get_if<int32_t>(&value)) {
    PutU32(plain, static_cast<uint32_t>(*i));
  } else if (const auto* f = std::get_if<float>(&value)) {
    uint32_t bits;
    std::memcpy(&bits, f, 4);
    PutU32(plain, bits);
  } else {
    const auto& s = std::get<std::string>(value);
    plain.insert(plain.end(), s.begin(), s.end());
  }
  // 24 bytes of nonce, 16 of authentication tag, then the plain length: an integer under "coins"
  // takes 24 + 16 + (1 + 4 + 5 + 4) = 54 bytes.
  std::vector<uint8_t> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  // Each call needs a new nonce, since repeating one under the same secret breaks the encryption.
  randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), out.data(),
                        secret.data());
  return out;
}

std::optional<SettingsStore::Value> SettingsCipher::Open(const std::string& key,
                                                         const std::vector<uint8_t>& sealed) const {
  // Must come before the subtraction below, which would wrap around for a shorter blob.
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  std::vector<uint8_t> plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(plain.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), secret.data()) != 0)
    return std::nullopt;
  // The type byte and the four length bytes have to be there before they are read.
  if (plain.size() < 5) return std::nullopt;
  const uint8_t type = plain[0];
  const uint32_t keyLen = GetU32(&plain[1]);
  if (plain.size() < 5 + static_cast<size_t>(keyLen)) return std::nullopt;
  if (std::string(plain.begin() + 5, plain.begin() + 5 + keyLen) != key) return std::nullopt;
  const uint8_t* body = plain.data() + 5 + keyLen;
  const size_t bodyLen = plain.size() - 5 - keyLen;
  switch (type) {
    case 0:
      if (bodyLen != 4) return std::nullopt;
      return SettingsStore::Value(static_cast<int32_t>(GetU32(body)));
    case 1: {
      if (bodyLen != 4) return std::nullopt;
      const uint32_t bits = GetU32(body);
      float f;
      std::memcpy(&f, &bits, 4);
      return SettingsStore::Value(f);
    }
    case 2:
      return SettingsStore::Value(std::string(reinterpret_cast<const char*>(body), bodyLen));
    default:
      return std::nullopt;
  }
}
