/*
 * Passes a link from a second launch to the running game over a Unix stream socket. HandOver is
 * the sending side: it checks the link and the socket file, connects and writes one line. On the
 * receiving side Listen makes the socket, Poll accepts callers and reads them piece by piece
 * across frames, and Close undoes it all. The listener, its file name and the accepted callers are
 * globals of the process, without a lock, so Listen, Poll and Close belong on one thread.
 */
#include "platform/os/LinkInbox.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace ht {

namespace {

using Clock = std::chrono::steady_clock;

// The kernel queues up to about this many connections between two polls; kMaxCallers limits those
// already accepted and still sending.
constexpr int kBacklog = 8;
constexpr size_t kMaxCallers = 8;
constexpr auto kCallerPatience = std::chrono::seconds(2);

// A socket's address in a folder. sun_path holds 107 bytes; a longer path is reached through the folder's open
// descriptor (/proc/self/fd/N/name), which stays open while the address is in use.
class SocketAddress {
public:
    // The name adds 16 bytes with its slash: a folder path of 91 bytes gives 107 and is used
    // directly, one of 92 gives 108 and goes through the descriptor. If the folder cannot be
    // opened, ok() stays false and the address must not be used.
    explicit SocketAddress(const std::string& folder) : file_(folder + "/" + LinkInbox::kSocketName) {
        std::string path = file_;
        if (path.size() >= sizeof(address_.sun_path)) {
            folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folderFd_ < 0) return;
            path = "/proc/self/fd/" + std::to_string(folderFd_) + "/" + LinkInbox::kSocketName;
        }
        address_.sun_family = AF_UNIX;
        std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
        ok_ = true;
    }
    ~SocketAddress() {
        if (folderFd_ >= 0) ::close(folderFd_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool ok() const { return ok_; }
    const std::string& file() const { return file_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t size() const { return sizeof(address_); }

private:
    // The ordinary path, kept for lstat, chmod and unlink even when the address itself goes
    // through /proc.
    std::string file_;
    sockaddr_un address_{};
    int folderFd_ = -1;
    bool ok_ = false;
};

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// The socket file is there, is a socket and belongs to this user.
bool IsOurSocket(const std::string& file, std::string& why) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link put in the socket's place is judged as
    // itself and refused.
    if (::lstat(file.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISSOCK(st.st_mode)) {
        why = "it is not a socket";
        return false;
    }
    if (st.st_uid != ::getuid()) {
        why = "it belongs to another user";
        return false;
    }
    return true;
}

// One accepted connection. `received` gathers its bytes over several polls, and the deadline is
// set once on accepting, so later bytes do not extend it. An fd of -1 marks an entry that Poll is
// to remove.
struct Caller {
    int fd = -1;
    std::string received;
    Clock::time_point deadline;
};

// -1 means not listening. The file name is kept beside it because Close has to remove the file.
int g_listener = -1;
std::string g_socketFile;
std::vector<Caller> g_callers;

void Drop(Caller& caller) {
    ::close(caller.fd);
    caller.fd = -1;
}

// Reads what the caller has sent so far; true when the caller is done with (a line, its end, or a fault).
bool Read(Caller& caller, const std::function<void(const std::string&)>& deliver) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(caller.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Nothing more is waiting: the caller stays for the next poll unless its time is up.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return Clock::now() > caller.deadline;
            return true;
        }
        const bool ended = n == 0;
        caller.received.append(buffer, static_cast<size_t>(n));
        const size_t newline = caller.received.find('\n');
        if (newline != std::string::npos || ended) {
            // Without a line break, at the caller's end, newline is npos and the whole text is the
            // link. With "a\nb" only "a" is taken, and the rest goes when the caller is dropped.
            std::string link = caller.received.substr(0, newline);
            if (!link.empty() && link.back() == '\r') link.pop_back();
            // Checked again on this side, since a caller need not have come through HandOver. A
            // caller that sent nothing, such as the probe in Listen, ends here without a warning.
            if (LinkInbox::IsLinkText(link)) deliver(link);
            else if (!link.empty()) Log::Warning("A link handed over was not one; ignored");
            return true;
        }
        // Reached only while no line break has come: 4096 bytes may still wait for theirs, 4097
        // may not.
        if (caller.received.size() > LinkInbox::kMaxLink) {
            Log::Warning("A link handed over is longer than %zu bytes; ignored", LinkInbox::kMaxLink);
            return true;
        }
    }
}

}  // namespace

bool LinkInbox::IsLinkText(const std::string& text) {
    if (text.empty() || text.size() > kMaxLink || !IsValidUtf8(text)) return false;
    // The bytes are taken as unsigned because those of a multi-byte UTF-8 character, 0x80 and up,
    // would be negative in a signed char and fail the test. Refusing line breaks also keeps a link
    // to the single line that Read expects.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Success means that the whole line was sent, not that the game has read or accepted it.
bool LinkInbox::HandOver(const std::string& folder, const std::string& link, std::string& error) {
    if (!IsLinkText(link)) {
        error = "the link is not one line of text of at most " + std::to_string(kMaxLink) + " bytes";
        return false;
    }
    SocketAddress address(folder);
    if (!address.ok()) {
        error = "cannot reach the folder " + folder;
        return false;
    }
    std::string why;
    if (!IsOurSocket(address.file(), why)) {
        error = "no game listens in " + folder + " (" + why + ")";
        return false;
    }
    const int fd = NewSocket();
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::connect(fd, address.get(), address.size()) != 0) {
        error = "no game listens in " + folder + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    // The socket blocks, so this limits each send to two seconds should the game not be reading.
    const timeval patience{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const std::string line = link + "\n";
    size_t sent = 0;
    while (sent < line.size()) {
        // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error; otherwise SIGPIPE could end the process.
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("the running game did not take the link: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

bool LinkInbox::Listen(const std::string& folder) {
    // Must come first: with an earlier inbox in the same folder still open, the probe below would
    // reach this very process and take it for another game.
    Close();
    SocketAddress address(folder);
    struct stat st {};
    if (!address.ok() || ::stat(folder.c_str(), &st) != 0) {
        Log::Warning("No link inbox: cannot reach the folder %s", folder.c_str());
        return false;
    }
    // Whoever owns the folder can replace the files in it, so the socket's own rights would not be
    // enough.
    if (st.st_uid != ::getuid()) {
        Log::Warning("No link inbox: the folder %s belongs to another user", folder.c_str());
        return false;
    }
    struct stat there {};
    if (::lstat(address.file().c_str(), &there) == 0) {
        std::string why;
        if (!IsOurSocket(address.file(), why)) {
            Log::Warning("No link inbox: %s is in the way (%s)", address.file().c_str(), why.c_str());
            return false;
        }
        // A game listening there keeps it; a socket nobody answers is left over from a game that ended badly.
        const int probe = NewSocket();
        // Connecting is the whole test, and the probe is closed without sending. If nobody
        // answers, the old file must go, because bind fails on a name that exists.
        const bool answered = probe >= 0 && ::connect(probe, address.get(), address.size()) == 0;
        if (probe >= 0) ::close(probe);
        if (answered) {
            Log::Info("Another game listens for links in %s", folder.c_str());
            return false;
        }
        ::unlink(address.file().c_str());
    }
    // Non-blocking, so that accept4 in Poll returns at once when no caller is left.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Log::Warning("No link inbox: %s", std::strerror(errno));
        return false;
    }
    // Made with no rights for anyone else, so there is no moment at which another user could connect.
    const mode_t mask = ::umask(0177);
    // With the mask 0177 the file's rights come to 0600. The mask holds for the whole process, so
    // it is put back straight after bind, before any return.
    const int bound = ::bind(fd, address.get(), address.size());
    const int bindError = errno;
    ::umask(mask);
    if (bound != 0 || ::listen(fd, kBacklog) != 0) {
        Log::Warning("No link inbox at %s: %s", address.file().c_str(), std::strerror(bound != 0 ? bindError : errno));
        ::close(fd);
        return false;
    }
    ::chmod(address.file().c_str(), 0600);
    // Set only when every step has worked, so Close never removes a socket file that this process
    // did not make.
    g_listener = fd;
    g_socketFile = address.file();
    return true;
}

bool LinkInbox::Listening() { return g_listener >= 0; }

void LinkInbox::Poll(const std::function<void(const std::string&)>& deliver) {
    if (g_listener < 0) return;
    for (;;) {
        const int fd = ::accept4(g_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel supplies the peer's user id, not the caller, and it is checked before a byte
        // is read.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            Log::Warning("A link from another user was refused");
            ::close(fd);
            continue;
        }
        // The loop goes on rather than stopping, so callers over the limit are closed now instead
        // of staying in the queue.
        if (g_callers.size() >= kMaxCallers) {
            ::close(fd);
            continue;
        }
        g_callers.push_back({fd, {}, Clock::now() + kCallerPatience});
    }
    // `deliver` runs inside this loop over g_callers, so it must not call Listen or Close, which
    // clear the list. Dropped entries are erased after the loop for the same reason.
    for (Caller& caller : g_callers)
        if (Read(caller, deliver)) Drop(caller);
    std::erase_if(g_callers, [](const Caller& c) { return c.fd < 0; });
}

void LinkInbox::Close() {
    for (Caller& caller : g_callers) Drop(caller);
    g_callers.clear();
    // A game that never got to listen leaves here, without touching the socket file of the one
    // that did. Calling Close twice is harmless too.
    if (g_listener < 0) return;
    ::close(g_listener);
    g_listener = -1;
    ::unlink(g_socketFile.c_str());
    g_socketFile.clear();
}

}  // namespace ht
