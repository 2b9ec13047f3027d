// Starts and stops the python3 test server, with its certificate made by openssl.
#include "engine/testing/TestHttpsServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace qm {

namespace {

// Runs a Python web server as a child process and gives tests its address and certificate. The
// constructor makes a temporary folder, has openssl put a key and certificate there, forks python3
// with this script and reads the port back through a pipe. The certificate must exist before the
// script loads it, and url needs the port that the script prints. The script binds port 0, so the
// system picks a free one. The destructor kills the child before deleting the folder.
const char* const kServerScript = R"PY(
import functools, http.server, json, ssl, sys
root, cert, key, mode, redirects = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], json.loads(sys.argv[5])

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        target = redirects.get(self.path)
        if target is not None:
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
if mode == "https":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" the pieces start at 0 and 3; the next start, 6, is past the size of 5 and ends
    // the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    throw std::runtime_error("test server: " + name + " not found");
}

// The pointers lead into the strings of args, so args must stay alive and unchanged until execv.
// The closing null marks the end of the list, as execv requires.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs a program to the end with its output thrown away; true when it exited with 0.
bool runQuietly(std::vector<std::string> args) {
    // Path and argv are prepared before the fork: in a process with several threads, the child may
    // only call async-signal-safe functions until exec, which rules out allocating.
    std::string program = findProgram(args.front());
    auto argv = argvOf(args);
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Packs the map into one command-line argument that the script reads with json.loads; an empty map
// becomes {}.
std::string redirectsJson(const std::map<std::string, std::string>& redirects) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [from, to] : redirects) {
        writer.Key(from.c_str());
        writer.String(to.c_str());
    }
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

TestHttpsServer::TestHttpsServer(std::string folder, Options options)
    : plainHttp_(options.plainHttp) {
    std::string pattern = std::filesystem::temp_directory_path() / "quillmark-https-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("test server: no temp folder");
    tempDir_ = pattern;
    caFile_ = tempDir_ + "/cert.pem";
    std::string keyFile = tempDir_ + "/key.pem";

    if (!runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                     "-keyout", keyFile, "-out", caFile_, "-subj", "/CN=localhost", "-addext",
                     "subjectAltName=IP:127.0.0.1,DNS:localhost"})) {
        std::filesystem::remove_all(tempDir_);
        throw std::runtime_error("test server: openssl could not make a certificate");
    }

    // After "-c" and the script, the order must match the script's sys.argv[1] to sys.argv[5]:
    // folder, certificate, key, mode, redirects.
    std::vector<std::string> args = {"python3",
                                     "-c",
                                     kServerScript,
                                     folder,
                                     caFile_,
                                     keyFile,
                                     plainHttp_ ? "http" : "https",
                                     redirectsJson(options.redirects)};
    std::string program = findProgram("python3");
    auto argv = argvOf(args);
    int pipeFds[2];
    // O_CLOEXEC closes both pipe ends at exec. The copy that dup2 puts on stdout does not inherit
    // the flag, so the port line still gets through.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::filesystem::remove_all(tempDir_);
        throw std::runtime_error("test server: no pipe");
    }
    pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The server must not outlive a test process that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; a changed parent id
        // reveals that.
        if (::getppid() != parent) ::_exit(1);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);

    // The port arrives as one line once the server listens.
    std::string line;
    bool failed = pid_ < 0;
    // A read may return part of the line, such as "54" and then "321\n", so pieces are joined
    // until the newline.
    while (!failed && line.find('\n') == std::string::npos) {
        pollfd wait{pipeFds[0], POLLIN, 0};
        if (::poll(&wait, 1, 20000) <= 0) {
            failed = true;
            break;
        }
        char buffer[64];
        ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        // Zero means the child closed its output without a full line, for example because python3
        // exited early.
        if (got <= 0) {
            failed = true;
            break;
        }
        line.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    // atoi stops at the newline: "54321\n" gives 54321. Text without leading digits gives 0, which
    // counts as a failure below.
    if (!failed) port_ = std::atoi(line.c_str());
    if (failed || port_ <= 0) {
        // The destructor does not run when the constructor throws, so the child is ended here.
        // After a failed fork pid_ is -1, and kill with -1 would signal every process it may
        // reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(tempDir_);
        throw std::runtime_error("test server: python3 did not start");
    }
}

TestHttpsServer::~TestHttpsServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

std::string TestHttpsServer::url(std::string_view path) const {
    std::string result = plainHttp_ ? "http://127.0.0.1:" : "https://127.0.0.1:";
    result += std::to_string(port_);
    result += path;
    return result;
}

}  // namespace qm
