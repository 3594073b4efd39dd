// HTTPS against a loopback server with a certificate made for the test: the client trusts only
// what it is told to trust and checks the host name.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/services/http.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Http;

// A self-signed certificate for IP 127.0.0.1 only (not "localhost"), with its key.
class TestCertificate {
 public:
  // Fills in the fields, then signs, because the signature covers everything set before it.
  // Subject and issuer are the same name and the key signs its own certificate, so the written PEM
  // file can serve as the trusted authority.
  TestCertificate() : key_(EVP_EC_gen("P-256"), EVP_PKEY_free), cert_(X509_new(), X509_free) {
    if (!key_ || !cert_) throw std::runtime_error("could not create a test certificate");
    // X.509 versions count from zero, so 2 means version 3, the one that allows extensions such as
    // the alternative name below.
    X509_set_version(cert_.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_.get()), 1);
    // Validity starts an hour in the past, so a small clock difference cannot make the certificate
    // "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert_.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_.get()), 24 * 3600);
    X509_set_pubkey(cert_.get(), key_.get());
    X509_NAME* name = X509_get_subject_name(cert_.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Redoubt test"), -1, -1,
                               0);
    X509_set_issuer_name(cert_.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert_.get(), cert_.get(), nullptr, nullptr, 0);
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert_.get(), altName, -1);
    // X509_add_ext stores a copy, so the extension made here must still be freed.
    X509_EXTENSION_free(altName);
    if (X509_sign(cert_.get(), key_.get(), EVP_sha256()) == 0) throw std::runtime_error("could not sign");
  }

  X509* cert() const { return cert_.get(); }
  EVP_PKEY* key() const { return key_.get(); }

  void WritePem(const std::filesystem::path& path) const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), cert_.get());
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are written out while the BIO is
    // still alive.
    const long length = BIO_get_mem_data(bio.get(), &data);
    std::ofstream(path, std::ios::binary).write(data, length);
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
  std::unique_ptr<X509, decltype(&X509_free)> cert_;
};

// Each test gets a fresh certificate and an HTTPS server on its own thread. The constructor starts
// both and writes the certificate to a file, but does not make the client trust it; a test does
// that with SetCaFile.
class HttpsTest : public ::testing::Test {
 protected:
  HttpsTest() : server(certificate.cert(), certificate.key()) {
    server.Get("/connCheck",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("Connected", "text/plain"); });
    server.Post("/getUserID", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("inGameName") == "Pavel" ? "7" : "", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known by the time Url needs it.
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    // Waits in steps of 1 ms, up to 5000 of them, so that no test connects before the server is
    // running.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    caFile = caDir.path() / "test-ca.pem";
    certificate.WritePem(caFile);
  }
  ~HttpsTest() override {
    // Stopping makes the listen call return; without it the join would block.
    server.stop();
    listener.join();
  }
  void SetUp() override { Http::ResetForTests(); }
  void TearDown() override { Http::ResetForTests(); }

  std::string Url(const std::string& host) const { return "https://" + host + ":" + std::to_string(port); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value.
  static engine::HttpRequestPtr Finished(engine::HttpRequestPtr request) {
    EXPECT_TRUE(Http::WaitAllForTests(3000));
    Http::Poll();
    EXPECT_TRUE(request->IsDone());
    return request;
  }

  // Declared before the server, whose initializer uses its certificate and key; members are built
  // in this order.
  TestCertificate certificate;
  httplib::SSLServer server;
  int port = -1;
  std::thread listener;
  testing_support::TempDir caDir;
  std::filesystem::path caFile;
};

TEST_F(HttpsTest, AnUntrustedCertificateIsRefused) {
  // No authority file has been set, so the client has no reason to accept this self-signed
  // certificate.
  auto request = Finished(Http::Get(Url("127.0.0.1") + "/connCheck", 2));
  EXPECT_TRUE(request->isNetworkError);
  EXPECT_TRUE(request->text.empty());
  EXPECT_TRUE(Http::GetBlocking(Url("127.0.0.1") + "/connCheck", 2, 80).isNetworkError);
}

TEST_F(HttpsTest, ATrustedAuthorityLetsRequestsThrough) {
  Http::SetCaFile(caFile.string());
  Http::SetBaseUrl(Url("127.0.0.1"));

  auto get = Finished(Http::Get("/connCheck", 2));
  EXPECT_FALSE(get->isNetworkError) << get->error;
  EXPECT_EQ(get->text, "Connected");
  auto post = Finished(Http::Post("/getUserID", {{"inGameName", "Pavel"}}, 2));
  EXPECT_FALSE(post->isNetworkError) << post->error;
  EXPECT_EQ(post->text, "7");
  EXPECT_EQ(Http::GetBlocking("/connCheck", 2, 80).body, "Connected");
}

TEST_F(HttpsTest, AHostNameTheCertificateDoesNotNameIsRefused) {
  Http::SetCaFile(caFile.string());
  // The certificate is trusted here, as in the test before, but it names only the IP address, so
  // the host name alone must cause the refusal.
  auto request = Finished(Http::Get(Url("localhost") + "/connCheck", 2));
  EXPECT_TRUE(request->isNetworkError);
}

}  // namespace
