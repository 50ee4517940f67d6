#pragma once
// libmcrypt's "rijndael-256" as the reference our implementation is checked and measured against.
#include <mcrypt.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class McryptReference {
public:
    // mode: "ecb" or "cbc". Key 16, 24 or 32 bytes; iv one 32-byte block (ignored for ECB).
    McryptReference(const char* mode, const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv) {
        std::string algorithm = MCRYPT_RIJNDAEL_256;
        std::string modeName = mode;
        td_ = mcrypt_module_open(algorithm.data(), nullptr, modeName.data(), nullptr);
        if (td_ == MCRYPT_FAILED) return;
        std::vector<uint8_t> k = key;
        std::vector<uint8_t> v = iv.empty() ? std::vector<uint8_t>(32) : iv;
        ok_ = mcrypt_generic_init(td_, k.data(), static_cast<int>(k.size()), v.data()) >= 0;
    }
    ~McryptReference() {
        if (td_ == MCRYPT_FAILED) return;
        if (ok_) mcrypt_generic_deinit(td_);
        mcrypt_module_close(td_);
    }
    McryptReference(const McryptReference&) = delete;
    McryptReference& operator=(const McryptReference&) = delete;

    bool Ok() const { return ok_; }
    // In place; length a multiple of 32. Successive calls continue the CBC chain.
    void Encrypt(uint8_t* data, size_t length) { mcrypt_generic(td_, data, static_cast<int>(length)); }
    void Decrypt(uint8_t* data, size_t length) { mdecrypt_generic(td_, data, static_cast<int>(length)); }

private:
    MCRYPT td_ = MCRYPT_FAILED;
    bool ok_ = false;
};
