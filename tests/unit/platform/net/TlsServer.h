// A one-connection HTTPS listener on 127.0.0.1 with a certificate made on the spot (for 127.0.0.1, signed by
// itself), written to a PEM file that a client may or may not trust.
#pragma once

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>
#include <thread>

#include "NetFixture.h"

namespace ht::test {

// Makes a key and certificate, writes the certificate to a file and answers one HTTPS request. The
// constructor starts the thread last, so on return the file is written and the port is listening.
// The thread sends reply_ as it stands, so it must be a complete HTTP response with status line
// and headers.
class TlsServer {
public:
    TlsServer(const std::string& certificateFile, std::string reply) : reply_(std::move(reply)) {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // Versions count from 0, so 2 means X.509 v3, the first that allows extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Seconds from now: valid from a minute ago, which tolerates small clock differences,
        // until an hour ahead.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
        // Clients match an IP address against the alternative name, and CA:TRUE lets the
        // certificate act as its own trusted root.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert_, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // The signature covers the fields and extensions, so it comes after all of them.
        X509_sign(cert_, key_, EVP_sha256());
        if (FILE* f = std::fopen(certificateFile.c_str(), "w")) {
            PEM_write_X509(f, cert_);
            std::fclose(f);
        }
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, cert_);
        SSL_CTX_use_PrivateKey(context_, key_);

        fd_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { ServeOne(); });
    }
    ~TlsServer() {
        // Wakes a thread still waiting in accept, so the join can finish; the context is freed
        // only after that.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
        SSL_CTX_free(context_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void ServeOne() {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buffer[4096];
            // Reads up to the blank line after the headers; a body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            SSL_write(ssl, reply_.data(), static_cast<int>(reply_.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        close(client);
    }

    std::string reply_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* context_ = nullptr;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace ht::test
