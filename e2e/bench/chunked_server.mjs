// A loopback server for bench_net_chunked_answers: every request is answered with 100 MB in
// chunks of 64 KiB (no length), as fast as the client reads; "?small" with a few bytes. Prints
// its port.
import http from "node:http";

const chunk = Buffer.alloc(64 * 1024, 0x61);
const total = 100 * 1024 * 1024;
const server = http.createServer((request, response) => {
  response.writeHead(200, { "Content-Type": "application/json" });
  if (request.url.endsWith("?small")) return response.end("{}");
  let sent = 0;
  const pump = () => {
    while (sent < total) {
      sent += chunk.length;
      if (!response.write(chunk)) return response.once("drain", pump);
    }
    response.end();
  };
  response.on("close", () => (sent = total));
  pump();
});
server.listen(0, "127.0.0.1", () => console.log(server.address().port));
