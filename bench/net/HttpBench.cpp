// Cost of the per-frame pump, and of whole GETs over loopback pumped like frames.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "platform/net/Http.h"

namespace {

class LocalServer {
public:
    LocalServer() {
        server_.Get("/size", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.get_param_value("n")), 'x'),
                                 "application/octet-stream");
        });
        server_.set_tcp_nodelay(true);  // else headers and body wait on delayed ACKs
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();  // stop() is lost before this
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(size_t bytes) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/size?n=" + std::to_string(bytes);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A frame with nothing in flight: what every frame of play pays.
void BM_PumpIdle(benchmark::State& state) {
    Engine::Http::Get("file:///dev/null");
    while (Engine::Http::ActiveCount() > 0) Engine::Http::Pump();
    for (auto _ : state) Engine::Http::Pump();
    Engine::Http::Shutdown();
}
BENCHMARK(BM_PumpIdle);

// One GET of the given size from start to its end, pumped without waiting.
void BM_GetLoopback(benchmark::State& state) {
    LocalServer server;
    const std::string url = server.Url(static_cast<size_t>(state.range(0)));
    int64_t frames = 0;
    for (auto _ : state) {
        auto request = Engine::Http::Get(url);
        while (!request->IsDone()) {
            Engine::Http::Pump();
            ++frames;
        }
        if (!request->Succeeded()) state.SkipWithError(request->Error().c_str());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["pumps/request"] = benchmark::Counter(static_cast<double>(frames) /
                                                         static_cast<double>(state.iterations()));
    Engine::Http::Shutdown();
}
BENCHMARK(BM_GetLoopback)->Arg(1 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
