#include "app/ServeCommand.h"

#include "app/RenderCommand.h"
#include "palettes/PaletteFile.h"
#include "plugins/HostError.h"
#include "web/HostLoop.h"
#include "web/WebServer.h"

#include <pthread.h>
#include <signal.h>

#include <stdexcept>
#include <thread>

namespace quorvane::host {
namespace {

// Blocks SIGINT and SIGTERM in this thread and every thread started after, so that only the
// waiting thread takes them.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

int serve(const ServeRequest& request, std::ostream& out, std::ostream& err) {
  const sigset_t signals = blockStopSignals();
  WebSessionOptions options;
  options.setup.pluginsDir = request.pluginsDir;
  if (request.swatchesFile)
    options.setup.palette = loadPalette(*request.swatchesFile);
  options.noState = request.noState;
  options.stateFolder = request.stateFolder;
  HostLoop loop(std::move(options), err);
  WebServer server(WebServerOptions{request.listen, request.port}, loop);
  const std::vector<std::string> urls = server.urls();
  out << "Quorvane is running at " << urls.front() << '\n';
  for (size_t i = 1; i < urls.size(); ++i)
    out << "  also at " << urls[i] << '\n';
  out << "Press Ctrl-C to stop.\n" << std::flush;

  std::thread waiter([&signals, &server] {
    int signal = 0;
    sigwait(&signals, &signal);
    server.stop();
  });
  server.run();
  // The server may have stopped on its own: wake the waiter.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  loop.stop();
  return kExitOk;
}

} // namespace

int runServe(const ServeRequest& request, std::ostream& out, std::ostream& err) {
  // HostError and the server's own failures (a port in use, say) are runtime errors alike.
  return reportingHostErrors(err, [&] {
    try {
      return serve(request, out, err);
    } catch (const PaletteError& e) {
      // A bad swatch file is bad input, as for render.
      err << "quorvane: --swatches " << e.what() << '\n';
      return kExitUsage;
    } catch (const std::runtime_error& e) {
      err << "quorvane: " << e.what() << '\n';
      return kExitFailure;
    }
  });
}

} // namespace quorvane::host
