#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <webkit/webkit.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/core/Console.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/system/WebView.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/DevserverFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/MainLoopWaits.h"
#include "support/OwnDisplay.h"

namespace view = platform::view;
using platform::system::WebView;

namespace {

// Why WebKit's web process cannot start on this machine, or nothing when it can. When
// bubblewrap is missing or may not make its namespaces here (a container without user
// namespaces), the engine's sandbox cannot hold its processes, so this program runs them
// without it; it only loads loopback pages of its own. Then a trivial page must load: a test
// whose web process does not start even so fails with the reason.
std::optional<std::string> webProcessCannotStart() {
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
        gchar* bwrap = g_find_program_in_path("bwrap");
        gint status = -1;
        bool sandboxRuns = false;
        if (bwrap) {
            const gchar* argv[] = {bwrap, "--ro-bind", "/", "/", "--dev", "/dev", "true", nullptr};
            sandboxRuns = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                                       nullptr, nullptr, nullptr, &status, nullptr) &&
                          g_spawn_check_wait_status(status, nullptr);
            g_free(bwrap);
        }
        if (!sandboxRuns) {
            std::fprintf(stderr,
                         "bubblewrap cannot run here: the web engine's processes run without its sandbox\n");
            setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
        }
        struct Probe {
            bool finished = false;
            std::string failure;
        } probe;
        GtkWidget* view = webkit_web_view_new();
        g_object_ref_sink(view);
        g_signal_connect(view, "web-process-terminated",
                         G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason why, Probe* p) {
                             p->failure = why == WEBKIT_WEB_PROCESS_CRASHED ? "the web process crashed"
                                                                            : "the web process was ended";
                         }),
                         &probe);
        g_signal_connect(view, "load-failed",
                         G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, Probe* p) {
                             p->failure = error ? error->message : "the page failed";
                             return FALSE;
                         }),
                         &probe);
        g_signal_connect(view, "load-changed",
                         G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, Probe* p) {
                             if (event == WEBKIT_LOAD_FINISHED) p->finished = true;
                         }),
                         &probe);
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<p>probe</p>", "about:blank");
        testing_support::spinUntil([&] { return probe.finished || !probe.failure.empty(); }, 30);
        g_signal_handlers_disconnect_by_data(view, &probe);
        g_object_unref(view);
        if (!probe.failure.empty()) return "WebKit's web process cannot start here (" + probe.failure + ")";
        if (!probe.finished) return std::string("WebKit's web process gave no answer within 30 s");
        return std::nullopt;
    }();
    return reason;
}

// A live web view in a window of its own, recording what it reports.
struct LiveWebView {
    LiveWebView() {
        web.setCallbacks({.started = [this](const std::string& url) { events.push_back("started " + url); },
                          .finished = [this](const std::string& url) { events.push_back("finished " + url); },
                          .failed =
                              [this](const std::string& url, const std::string& error) {
                                  events.push_back("failed " + url);
                                  errors.push_back(error);
                              }});
        window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 393, 600);
        gtk_window_set_child(GTK_WINDOW(window), web.widget());
        gtk_window_present(GTK_WINDOW(window));
    }
    ~LiveWebView() { gtk_window_destroy(GTK_WINDOW(window)); }
    // Loads `url` until its navigation ends, by a finish or a failure.
    void load(const std::string& url) {
        web.load(url);
        testing_support::spinUntil(
            [&] { return !events.empty() && events.back().rfind("finished ", 0) == 0; }, 60);
    }

    WebView web;
    GtkWidget* window = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> errors;
};

// An HTTPS server on 127.0.0.1 whose certificate is signed by itself (made when it starts,
// named for 127.0.0.1), so a client that checks certificates refuses it for its issuer alone.
class SelfSignedTlsServer {
  public:
    SelfSignedTlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert_, san, -1);
            X509_EXTENSION_free(san);
        }
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Get("/secret", [this](const httplib::Request&, httplib::Response& res) {
            ++served_;
            res.set_content("<html><body><h1>Secret</h1></body></html>", "text/html");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        // Bound and listening already: a connection waits in the queue until the thread accepts it.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~SelfSignedTlsServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    bool valid() const { return server_->is_valid() && port_ > 0; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    int served() const { return served_; }

  private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> served_{0};
};

}  // namespace

TEST(WebViewTest, HeadlessItRecordsTheLoadsAndDrawsAPlaceholder) {
    platform::core::ManualMainQueue::installNew();
    auto web = std::make_shared<WebView>(false);
    std::vector<std::string> events;
    web->setCallbacks({.started = [&](const std::string& url) { events.push_back("started " + url); },
                       .finished = [&](const std::string& url) { events.push_back("finished " + url); }});
    view::testing::Scene scene(view::VStack({view::NativeView(web).frame(300, 200), view::Spacer()}),
                               {300, 400});
    web->load("https://example.org/roadmap");
    EXPECT_TRUE(events.empty());  // reported from the main queue
    scene.runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"started https://example.org/roadmap",
                                                "finished https://example.org/roadmap"}));
    EXPECT_FALSE(web->isLive());
    EXPECT_EQ(web->requestedURLs(), std::vector<std::string>{"https://example.org/roadmap"});
    ASSERT_TRUE(web->frame());
    EXPECT_EQ(*web->frame(), (view::Rect{{0, 0}, {300, 200}}));
    // The placeholder's label follows the last load once the view renders again.
    scene.setSize({300, 401});
    EXPECT_TRUE(scene.findTextContaining("Web page"));
}

TEST(WebViewTest, LoadsALoopbackPageUnderADisplay) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    if (auto reason = webProcessCannotStart()) FAIL() << *reason;
    testing_support::LoopbackHttpServer http;
    http.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><h1>Roadmap</h1></body></html>", "text/html");
    });
    http.start();

    WebView web;
    ASSERT_TRUE(web.isLive());
    std::vector<std::string> events;
    bool finished = false;
    web.setCallbacks({.started = [&](const std::string&) { events.push_back("started"); },
                      .finished =
                          [&](const std::string& url) {
                              events.push_back("finished " + url);
                              finished = true;
                          },
                      .failed =
                          [&](const std::string&, const std::string& error) {
                              events.push_back("failed " + error);
                              finished = true;
                          }});
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 393, 600);
    gtk_window_set_child(GTK_WINDOW(window), web.widget());
    gtk_window_present(GTK_WINDOW(window));
    web.load(http.url("/page"));
    testing_support::spinUntil([&] { return finished; }, 60);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(events.back(), "finished " + http.url("/page"));
    EXPECT_FALSE(http.requests().empty());
    gtk_window_destroy(GTK_WINDOW(window));
}

TEST(WebViewTest, FloatsOverTheWindowAtItsNodesFrame) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    auto web = std::make_shared<WebView>();
    {
        platform::host::WindowHost host(
            view::VStack({view::NativeView(web).frame(300, 200).padding(10), view::Spacer()}));
        host.show();
        testing_support::spinUntil([&] { return host.framesDrawn() > 0; }, 20);
        ASSERT_TRUE(gtk_widget_get_parent(web->widget()));
        // Where the window put it, once it has.
        graphene_rect_t bounds{};
        testing_support::spinUntil(
            [&] {
                return gtk_widget_compute_bounds(web->widget(), host.window(), &bounds) &&
                       bounds.size.width > 0;
            },
            20);
        EXPECT_EQ(bounds.origin.x, int(host.graph().size().width - 300) / 2);
        EXPECT_EQ(bounds.origin.y, 10);
        EXPECT_EQ(bounds.size.width, 300);
        EXPECT_EQ(bounds.size.height, 200);
    }
    // The window's tree let the widget go with it.
    EXPECT_FALSE(gtk_widget_get_parent(web->widget()));
}

TEST(WebViewTest, ReportsTheStartAndFinishOfADevserverPage) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    if (auto reason = webProcessCannotStart()) FAIL() << *reason;
    testing_support::DevserverFixture devserver;
    ASSERT_TRUE(devserver.start());

    LiveWebView live;
    ASSERT_TRUE(live.web.isLive());
    const std::string url = devserver.baseUrl() + "updates";
    live.load(url);
    EXPECT_EQ(live.events, (std::vector<std::string>{"started " + url, "finished " + url}));
    EXPECT_NE(devserver.requestLog().find("/updates"), std::string::npos);
}

// A page that does not answer in time is stopped, as the loading pages do at their time-out
// (they show the time-out's error page in its place): the navigation fails before its commit, and
// that is no console line.
TEST(WebViewTest, APageStoppedAtItsTimeOutWritesNoConsoleLine) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    if (auto reason = webProcessCannotStart()) FAIL() << *reason;
    testing_support::LoopbackHttpServer http;
    std::atomic<int> asked{0};
    http.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        http.holdUntilReleased();
        res.set_content("<p>late</p>", "text/html");
    });
    http.start();

    LiveWebView live;
    std::vector<std::string> beforeCommit;
    live.web.setCallbacks(
        {.started = [&](const std::string& url) { live.events.push_back("started " + url); },
         .failedBeforeCommit = [&](const std::string&,
                                   const std::string& error) { beforeCommit.push_back(error); }});
    platform::core::Console::Capture console;
    live.web.load(http.url("/slow"));
    testing_support::spinUntil([&] { return asked > 0; }, 60);  // the page is asked for and not answered
    ASSERT_EQ(asked, 1);
    live.web.showError("The request timed out.");
    testing_support::spinUntil([&] { return !beforeCommit.empty(); }, 60);
    http.release();
    ASSERT_EQ(beforeCommit.size(), 1u);
    EXPECT_EQ(live.events.front(), "started " + http.url("/slow"));
    EXPECT_EQ(console.lines(), std::vector<std::string>{});
}

TEST(WebViewTest, RefusesAPageWhoseCertificateIsSelfSigned) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    if (auto reason = webProcessCannotStart()) FAIL() << *reason;
    SelfSignedTlsServer tls;
    ASSERT_TRUE(tls.valid());

    LiveWebView live;
    const std::string url = tls.url("/secret");
    platform::core::Console::Capture console;
    live.load(url);
    // The navigation fails and then ends; the page itself is never asked for.
    ASSERT_GE(live.events.size(), 2u);
    EXPECT_EQ(live.events.front(), "started " + url);
    EXPECT_EQ(live.events.end()[-2], "failed " + url);
    ASSERT_EQ(live.errors.size(), 1u);
    EXPECT_FALSE(live.errors.front().empty());
    EXPECT_EQ(tls.served(), 0);
    // A refused certificate ends the load before its commit: the view writes no line of its own.
    EXPECT_EQ(console.lines(), std::vector<std::string>{});
}

// A load with no server to answer fails before its commit, and the view writes no console line
// for it, whether its owner takes such failures apart (as the loading pages' delegate does) or
// takes no report at all (as the legal pages' plain view does).
TEST(WebViewTest, ALoadWithoutAConnectionWritesNoConsoleLine) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    if (auto reason = webProcessCannotStart()) FAIL() << *reason;
    // A port nobody listens on: the connection is refused.
    const std::string url = [] {
        testing_support::LoopbackHttpServer closed;
        closed.start();
        return closed.url("/page");
    }();
    struct Case {
        const char* name;
        bool reportsBeforeCommit;
    };
    for (const Case& c : {Case{"a delegate for failures before commit", true}, Case{"no reports", false}}) {
        SCOPED_TRACE(c.name);
        LiveWebView live;
        std::vector<std::string> beforeCommit;
        bool ended = false;
        WebView::Callbacks callbacks{.finished = [&](const std::string&) { ended = true; }};
        if (c.reportsBeforeCommit)
            callbacks.failedBeforeCommit = [&](const std::string&, const std::string& error) {
                beforeCommit.push_back(error);
            };
        live.web.setCallbacks(callbacks);
        platform::core::Console::Capture console;
        live.web.load(url);
        testing_support::spinUntil([&] { return ended; }, 60);
        ASSERT_TRUE(ended);
        EXPECT_EQ(beforeCommit.size(), c.reportsBeforeCommit ? 1u : 0u);
        EXPECT_EQ(console.lines(), std::vector<std::string>{});
    }
}
