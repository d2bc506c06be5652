/*
 * Answers any GET with an endless chunked body of single spaces, waiting out the interval before
 * each one.
 */
#include "support/DrippingServer.h"

DrippingServer::DrippingServer(std::chrono::milliseconds interval) {
  server.Get(".*", [this, interval](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [this, interval](size_t, httplib::DataSink& sink) {
      // Sleeps in short slices so that the server stops promptly.
      for (auto waited = std::chrono::milliseconds(0); waited < interval && !closing;
           waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Returning false ends the answer, either at shutdown or when the client has gone.
      return !closing && sink.write(" ", 1);
    });
  });
  port = server.bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
}

DrippingServer::~DrippingServer() {
  // Set before the stop, so a waiting provider gives up within about one 10 ms slice and the join
  // can finish.
  closing = true;
  server.stop();
  thread.join();
}
