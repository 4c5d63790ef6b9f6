#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/system/OpenIDAuthorizer.h"
#include "platform/system/OpenIDMessages.h"
#include "platform/system/ProofKey.h"
#include "platform/system/URLOpener.h"
#include "support/DevserverFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/QueueDraining.h"
#include "support/ScriptedBrowser.h"

using platform::system::AuthorizationError;
using platform::system::AuthorizationRequest;
using platform::system::AuthorizationResult;
using platform::system::AuthorizationScope;
using platform::system::IdentityCredential;
using platform::system::OpenIDAuthorizer;
using testing_support::ScriptedBrowser;

namespace {

constexpr const char* kSampleUser = "000417.7c3e0f1a9b2d4e58a6c1b0d9e8f7a6b5.1024";

const AuthorizationRequest kRequest{{AuthorizationScope::fullName, AuthorizationScope::email}, std::nullopt};

class OpenIDAuthorizerTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        devserver().reset();
        platform::core::Settings::set("SIGN_IN_ISSUER", devserver().baseUrl() + "oidc");
        platform::core::Settings::set("SIGN_IN_CLIENT_ID", "com.quillmoss.Stratovane");
        platform::system::URLOpener::install(browser);
    }
    void TearDown() override {
        browser->finish();
        platform::system::URLOpener::install(nullptr);
    }

    // One sign-in, drained until it ends.
    std::vector<AuthorizationResult> signIn(ScriptedBrowser::Answer answer) {
        browser->setAnswer(answer);
        auto results = std::make_shared<std::vector<AuthorizationResult>>();
        EXPECT_TRUE(
            authorizer->perform(kRequest, [results](AuthorizationResult r) { results->push_back(r); }));
        testing_support::drainUntil(*queue, [&] { return !results->empty(); });
        browser->finish();
        testing_support::drainFor(*queue, std::chrono::milliseconds(50));
        return *results;
    }

    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    std::shared_ptr<ScriptedBrowser> browser = std::make_shared<ScriptedBrowser>();
    std::shared_ptr<OpenIDAuthorizer> authorizer = std::make_shared<OpenIDAuthorizer>();
};

const IdentityCredential* credentialOf(const std::vector<AuthorizationResult>& results) {
    return results.size() == 1 ? std::get_if<IdentityCredential>(&results[0]) : nullptr;
}

std::optional<AuthorizationError::Code> errorOf(const std::vector<AuthorizationResult>& results) {
    if (results.size() != 1) return std::nullopt;
    auto error = std::get_if<AuthorizationError>(&results[0]);
    return error ? std::optional(error->code) : std::nullopt;
}

}  // namespace

TEST_F(OpenIDAuthorizerTest, ASignInThroughTheBrowserGivesTheCredentialAndTheNameOnlyTheFirstTime) {
    auto first = signIn(ScriptedBrowser::Answer::proceed);
    const auto* credential = credentialOf(first);
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->user, kSampleUser);
    EXPECT_EQ(credential->email, "ada.lovelace@example.com");
    ASSERT_TRUE(credential->fullName);
    EXPECT_EQ(credential->fullName->givenName, "Ada");
    EXPECT_EQ(credential->fullName->familyName, "Lovelace");
    EXPECT_FALSE(credential->state);
    EXPECT_EQ(credential->authorizedScopes, (std::vector<std::string>{"email", "full_name"}));
    ASSERT_TRUE(credential->authorizationCode && credential->identityToken);
    EXPECT_FALSE(credential->authorizationCode->empty());
    const std::string token(credential->identityToken->begin(), credential->identityToken->end());
    auto claims = platform::system::IDTokenClaims::fromToken(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->sub, kSampleUser);
    EXPECT_EQ(claims->aud, (std::vector<std::string>{"com.quillmoss.Stratovane"}));

    // What the browser was sent to, and what it showed afterwards.
    ASSERT_EQ(browser->opened().size(), 1u);
    const std::string opened = browser->opened()[0];
    EXPECT_EQ(opened.rfind(devserver().baseUrl() + "oidc/authorize?", 0), 0u) << opened;
    for (const char* part :
         {"response_type=code", "client_id=com.quillmoss.Stratovane",
          "redirect_uri=http%3A%2F%2F127.0.0.1%3A", "%2Fcallback", "scope=openid%20name%20email",
          "code_challenge_method=S256", "&state=", "&nonce=", "&code_challenge="})
        EXPECT_NE(opened.find(part), std::string::npos) << part << " in " << opened;
    EXPECT_NE(browser->lastAppPage().find("<html"), std::string::npos);

    // A second consent of the same person brings neither name nor e-mail address.
    auto second = signIn(ScriptedBrowser::Answer::proceed);
    credential = credentialOf(second);
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->user, kSampleUser);
    EXPECT_FALSE(credential->email);
    EXPECT_FALSE(credential->fullName);
    EXPECT_NE(browser->opened()[1], opened);  // fresh state, nonce and proof key
}

TEST_F(OpenIDAuthorizerTest, CancellingOnTheProvidersPageIsACancelledSignIn) {
    EXPECT_EQ(errorOf(signIn(ScriptedBrowser::Answer::cancel)), AuthorizationError::Code::canceled);
    EXPECT_EQ(devserver().requestLog().find("/oidc/token"), std::string::npos);
    EXPECT_FALSE(authorizer->isAuthorizing());
}

TEST_F(OpenIDAuthorizerTest, ARedirectWithAnotherStateFailsAndTheCodeIsNeverExchanged) {
    EXPECT_EQ(errorOf(signIn(ScriptedBrowser::Answer::forgeState)), AuthorizationError::Code::failed);
    EXPECT_NE(browser->lastRedirect().find("state=forged"), std::string::npos);
    EXPECT_EQ(devserver().requestLog().find("/oidc/token"), std::string::npos);
    // The next sign-in works.
    EXPECT_NE(credentialOf(signIn(ScriptedBrowser::Answer::proceed)), nullptr);
}

TEST_F(OpenIDAuthorizerTest, NoAnswerWithinFiveMinutesEndsTheSignIn) {
    browser->setAnswer(ScriptedBrowser::Answer::ignore);
    auto results = std::make_shared<std::vector<AuthorizationResult>>();
    ASSERT_TRUE(authorizer->perform(kRequest, [results](AuthorizationResult r) { results->push_back(r); }));
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return browser->opened().size() == 1; }));
    queue->advance(OpenIDAuthorizer::kRedirectTimeLimit - 1);
    EXPECT_TRUE(results->empty());
    EXPECT_TRUE(authorizer->isAuthorizing());
    queue->advance(1);
    EXPECT_EQ(errorOf(*results), AuthorizationError::Code::timedOut);
    EXPECT_FALSE(authorizer->isAuthorizing());
}

TEST_F(OpenIDAuthorizerTest, OneSignInAtATimeOpensOneBrowserPage) {
    browser->setAnswer(ScriptedBrowser::Answer::ignore);
    int calls = 0;
    ASSERT_TRUE(authorizer->perform(kRequest, [&](AuthorizationResult) { ++calls; }));
    EXPECT_FALSE(authorizer->perform(kRequest, [&](AuthorizationResult) { ++calls; }));
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return browser->opened().size() == 1; }));
    EXPECT_FALSE(authorizer->perform(kRequest, [&](AuthorizationResult) { ++calls; }));
    queue->advance(OpenIDAuthorizer::kRedirectTimeLimit);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(browser->opened().size(), 1u);
}

TEST_F(OpenIDAuthorizerTest, AProviderAtAnUnsafeOrWrongAddressIsRefusedBeforeTheBrowserOpens) {
    for (const std::string& issuer :
         {std::string("http://example.com/oidc"), std::string("ftp://127.0.0.1/oidc"),
          devserver().baseUrl() + "elsewhere"}) {
        platform::core::Settings::set("SIGN_IN_ISSUER", issuer);
        EXPECT_EQ(errorOf(signIn(ScriptedBrowser::Answer::proceed)), AuthorizationError::Code::failed)
            << issuer;
    }
    EXPECT_TRUE(browser->opened().empty());
}

// A provider of the test's own whose token endpoint hands out ID tokens that break one rule each.
TEST(OpenIDAuthorizerTokens, AnIDTokenIsTakenOnlyFromItsIssuerForThisAppUnexpiredAndWithOurNonce) {
    auto queue = platform::core::ManualMainQueue::installNew();
    testing_support::LoopbackHttpServer provider;
    std::string nonce;
    std::mutex mutex;
    std::function<std::string(const std::string&)> makeToken;
    provider.server().Get(
        "/.well-known/openid-configuration", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"issuer\":\"" + provider.url("") + "\",\"authorization_endpoint\":\"" +
                                provider.url("/authorize") + "\",\"token_endpoint\":\"" +
                                provider.url("/token") + "\"}",
                            "application/json");
        });
    provider.server().Get("/authorize", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        nonce = req.get_param_value("nonce");
        res.status = 302;
        res.set_header("Location", req.get_param_value("redirect_uri") +
                                       "?code=c0de&state=" + req.get_param_value("state"));
    });
    provider.server().Post("/token", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        res.set_content("{\"token_type\":\"Bearer\",\"id_token\":\"" + makeToken(nonce) + "\"}",
                        "application/json");
    });
    provider.start();
    platform::core::Settings::set("SIGN_IN_ISSUER", provider.url(""));
    platform::core::Settings::set("SIGN_IN_CLIENT_ID", "app");
    auto browser = std::make_shared<ScriptedBrowser>();
    platform::system::URLOpener::install(browser);

    auto encode = [](const std::string& json) {
        std::vector<std::uint8_t> bytes(json.begin(), json.end());
        return "eyJhbGciOiJSUzI1NiJ9." + platform::system::ProofKey::base64URL(bytes) + ".c2ln";
    };
    const double later = platform::core::Clock::now().timeIntervalSince1970 + 600;
    auto claims = [&](std::string iss, std::string aud, double exp, std::string nonceValue, std::string sub) {
        return "{\"iss\":\"" + iss + "\",\"aud\":" + aud + ",\"exp\":" + std::to_string(exp) + ",\"sub\":\"" +
               sub + "\"" + (nonceValue.empty() ? "" : ",\"nonce\":\"" + nonceValue + "\"") + "}";
    };
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> token;
        bool accepted;
    };
    const std::string issuer = provider.url("");
    const Case cases[] = {
        {"good", [&](const std::string& n) { return encode(claims(issuer, "\"app\"", later, n, "u1")); },
         true},
        {"audience list",
         [&](const std::string& n) { return encode(claims(issuer, "[\"x\",\"app\"]", later, n, "u1")); },
         true},
        {"other issuer",
         [&](const std::string& n) {
             return encode(claims("https://evil.example", "\"app\"", later, n, "u1"));
         },
         false},
        {"other app",
         [&](const std::string& n) { return encode(claims(issuer, "\"other\"", later, n, "u1")); }, false},
        {"expired",
         [&](const std::string& n) { return encode(claims(issuer, "\"app\"", later - 1200, n, "u1")); },
         false},
        {"other nonce",
         [&](const std::string&) { return encode(claims(issuer, "\"app\"", later, "n0", "u1")); }, false},
        {"no nonce", [&](const std::string&) { return encode(claims(issuer, "\"app\"", later, "", "u1")); },
         false},
        {"no user", [&](const std::string& n) { return encode(claims(issuer, "\"app\"", later, n, "")); },
         false},
        {"not a token", [](const std::string&) { return std::string("garbage"); }, false},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard lock(mutex);
            makeToken = c.token;
        }
        auto authorizer = std::make_shared<OpenIDAuthorizer>();
        std::vector<AuthorizationResult> results;
        ASSERT_TRUE(authorizer->perform(kRequest, [&](AuthorizationResult r) { results.push_back(r); }));
        ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return !results.empty(); })) << c.name;
        browser->finish();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(std::holds_alternative<IdentityCredential>(results[0]), c.accepted) << c.name;
        if (c.accepted) {
            const auto& credential = std::get<IdentityCredential>(results[0]);
            EXPECT_EQ(credential.user, "u1");
            EXPECT_FALSE(credential.fullName);
            // No scope in the reply: the requested ones stand.
            EXPECT_EQ(credential.authorizedScopes, (std::vector<std::string>{"full_name", "email"}));
        }
    }
    platform::system::URLOpener::install(nullptr);
}
