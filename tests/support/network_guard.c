// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into every test program (and so into every process a test
// starts): a name lookup of anything but this machine, and a connection or
// a datagram to an address outside 127.0.0.0/8 and ::1, or to a name
// server's port, fails at once instead of leaving the machine, with a line
// on standard error and a line in the file KOVA_NETWORK_GUARD_LOG:
//
//   <test>\t<program>\t<what was refused>
//
// where <test> is KOVA_TEST_NAME. tools/check_test_network.sh reads that file
// after the suite. The guard costs a comparison per call, so the whole suite
// runs under it.
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

extern char *program_invocation_short_name;

// Formats what was refused, truncated to 511 characters by vsnprintf, into one tab-separated line,
// appends that line to the log file when one is named, and always reports it on standard error;
// output goes through plain write calls, so no stdio stream buffers it.
static void record(const char *format, ...)
{
  char what[512];
  va_list args;
  va_start(args, format);
  vsnprintf(what, sizeof what, format, args);
  va_end(args);
  // Without KOVA_TEST_NAME the first field reads "?", so the line keeps its three fields.
  const char *test = getenv("KOVA_TEST_NAME");
  char line[768];
  int n = snprintf(line, sizeof line, "%s\t%s\t%s\n", test ? test : "?",
                   program_invocation_short_name, what);
  // A formatting error drops the whole report, the standard error line included.
  if (n < 0)
    return;
  // snprintf returns the length it would have written, so a longer line is clamped to the 767
  // characters actually stored.
  if (n >= (int)sizeof line)
    n = sizeof line - 1;
  // One write per line with O_APPEND: lines of processes running at once
  // never interleave.
  const char *path = getenv("KOVA_NETWORK_GUARD_LOG");
  // An unset or empty KOVA_NETWORK_GUARD_LOG means no log file; the standard error line is still
  // written.
  if (path && *path) {
    // Opened and closed on every call, so no descriptor stays open between reports; O_CLOEXEC
    // keeps a child started meanwhile by another thread from inheriting it.
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // The result is ignored: a failed write loses this log line without any sign.
      ssize_t written = write(fd, line, (size_t)n);
      (void)written;
      close(fd);
    }
  }
  // 800 bytes holds the 23-character prefix, the 511 characters of what, and the newline, so this
  // message is never cut.
  char shown[800];
  int m = snprintf(shown, sizeof shown, "network guard: refused %s\n", what);
  if (m > 0) {
    ssize_t written = write(STDERR_FILENO, shown, (size_t)(m < (int)sizeof shown ? m : (int)sizeof shown - 1));
    (void)written;
  }
}

// This machine's names: "localhost" and its forms, and the host's own name.
static int local_name(const char *name)
{
  // A null or empty node asks getaddrinfo for a local or wildcard address, so it passes.
  if (!name || !*name)
    return 1;
  size_t length = strlen(name);
  // A trailing dot is dropped from the length only, so "localhost." compares as the 9 characters
  // of "localhost".
  if (name[length - 1] == '.')
    --length;
  // Matching ignores case and is bounded by length; for example "db.localhost" (12 characters)
  // passes the suffix test, while ".localhost" alone (10) fails it because the length must exceed
  // 10.
  if ((length == 9 && strncasecmp(name, "localhost", 9) == 0) ||
      (length > 10 && strncasecmp(name + length - 10, ".localhost", 10) == 0) ||
      (length == 13 && strncasecmp(name, "ip6-localhost", 13) == 0) ||
      (length == 12 && strncasecmp(name, "ip6-loopback", 12) == 0))
    return 1;
  char own[256];
  // gethostname need not terminate a name that fills the buffer, hence the forced terminator; the
  // host name must match whole.
  if (gethostname(own, sizeof own) == 0) {
    own[sizeof own - 1] = '\0';
    if (strlen(own) == length && strncasecmp(name, own, length) == 0)
      return 1;
  }
  return 0;
}

// Numeric IPv4 or IPv6 text needs no name server, so it passes here; its destination is judged
// later, in connect or the send calls. The buffer fits either address family.
static int address_literal(const char *name)
{
  unsigned char buffer[sizeof(struct in6_addr)];
  return name && (inet_pton(AF_INET, name, buffer) == 1 || inet_pton(AF_INET6, name, buffer) == 1);
}

// A destination on this machine, and not a name server's port.
static int local_destination(const struct sockaddr *address, socklen_t length, char *shown,
                             size_t shown_size)
{
  // A null address, or one too short to hold a family, is let through, and the call goes on to the
  // kernel.
  if (!address || length < (socklen_t)sizeof(sa_family_t))
    return 1;
  char text[INET6_ADDRSTRLEN] = "";
  unsigned port = 0;
  int local = 1;
  // The length is checked before the cast, so the port and address are read only within the bytes
  // the caller passed.
  if (address->sa_family == AF_INET && length >= (socklen_t)sizeof(struct sockaddr_in)) {
    const struct sockaddr_in *in = (const struct sockaddr_in *)address;
    uint32_t host = ntohl(in->sin_addr.s_addr);
    port = ntohs(in->sin_port);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    local = (host >> 24) == 127 || host == 0;
  } else if (address->sa_family == AF_INET6 && length >= (socklen_t)sizeof(struct sockaddr_in6)) {
    const struct sockaddr_in6 *in6 = (const struct sockaddr_in6 *)address;
    port = ntohs(in6->sin6_port);
    inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    const unsigned char *b = in6->sin6_addr.s6_addr;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    local = IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) || IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr) ||
            (memcmp(b, mapped, 12) == 0 && (b[12] == 127 || (b[12] | b[13] | b[14] | b[15]) == 0));
  } else {
    // Only the two Internet families are judged; every other family passes unchanged.
    return 1;  // local sockets, netlink ...
  }
  snprintf(shown, shown_size, "%s port %u", text, port);
  // Port 53 is refused on every address, loopback included, so a lookup cannot reach a name server
  // over a raw socket.
  return local && port != 53;
}

typedef int (*getaddrinfo_fn)(const char *, const char *, const struct addrinfo *,
                              struct addrinfo **);
typedef struct hostent *(*gethostbyname_fn)(const char *);
typedef int (*gethostbyname_r_fn)(const char *, struct hostent *, char *, size_t,
                                  struct hostent **, int *);
typedef int (*gethostbyname2_r_fn)(const char *, int, struct hostent *, char *, size_t,
                                   struct hostent **, int *);
typedef int (*connect_fn)(int, const struct sockaddr *, socklen_t);
typedef ssize_t (*sendto_fn)(int, const void *, size_t, int, const struct sockaddr *, socklen_t);
typedef ssize_t (*sendmsg_fn)(int, const struct msghdr *, int);
typedef int (*sendmmsg_fn)(int, struct mmsghdr *, unsigned int, int);

// Looks up the next definition of name in the library search order, the one these wrappers stand
// in front of, on every allowed call; nothing is cached.
#define NEXT(type, name) ((type)dlsym(RTLD_NEXT, name))

// A refused lookup reports EAI_NONAME, as an unknown name would, and leaves result untouched.
int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints,
                struct addrinfo **result)
{
  if (!local_name(node) && !address_literal(node)) {
    record("lookup of %s", node);
    return EAI_NONAME;
  }
  return NEXT(getaddrinfo_fn, "getaddrinfo")(node, service, hints, result);
}

struct hostent *gethostbyname(const char *name)
{
  if (!local_name(name) && !address_literal(name)) {
    record("lookup of %s", name);
    // gethostbyname reports its failures in h_errno, not errno.
    h_errno = HOST_NOT_FOUND;
    return NULL;
  }
  return NEXT(gethostbyname_fn, "gethostbyname")(name);
}

int gethostbyname_r(const char *name, struct hostent *entry, char *buffer, size_t size,
                    struct hostent **result, int *error)
{
  if (!local_name(name) && !address_literal(name)) {
    record("lookup of %s", name);
    *result = NULL;
    *error = HOST_NOT_FOUND;
    // The reentrant forms signal "no entry" through a null result and HOST_NOT_FOUND in *error;
    // ENOENT is the return value.
    return ENOENT;
  }
  return NEXT(gethostbyname_r_fn, "gethostbyname_r")(name, entry, buffer, size, result, error);
}

int gethostbyname2_r(const char *name, int family, struct hostent *entry, char *buffer,
                     size_t size, struct hostent **result, int *error)
{
  if (!local_name(name) && !address_literal(name)) {
    record("lookup of %s", name);
    *result = NULL;
    *error = HOST_NOT_FOUND;
    return ENOENT;
  }
  return NEXT(gethostbyname2_r_fn, "gethostbyname2_r")(name, family, entry, buffer, size, result,
                                                        error);
}

// Unix and other non-Internet sockets pass through local_destination's default. 96 bytes hold the
// longest IPv6 text plus " port 65535".
int connect(int fd, const struct sockaddr *address, socklen_t length)
{
  char shown[96];
  if (!local_destination(address, length, shown, sizeof shown)) {
    record("connection to %s", shown);
    errno = ENETUNREACH;
    return -1;
  }
  return NEXT(connect_fn, "connect")(fd, address, length);
}

ssize_t sendto(int fd, const void *data, size_t size, int flags, const struct sockaddr *address,
               socklen_t length)
{
  char shown[96];
  // A null address means the socket is already connected, and connect has already judged that
  // destination, so the data is sent as it is.
  if (address && !local_destination(address, length, shown, sizeof shown)) {
    record("datagram to %s", shown);
    errno = ENETUNREACH;
    return -1;
  }
  return NEXT(sendto_fn, "sendto")(fd, data, size, flags, address, length);
}

ssize_t sendmsg(int fd, const struct msghdr *message, int flags)
{
  char shown[96];
  // The same rule as sendto: without msg_name the message goes to the connected destination.
  if (message && message->msg_name &&
      !local_destination((const struct sockaddr *)message->msg_name, message->msg_namelen, shown,
                         sizeof shown)) {
    record("datagram to %s", shown);
    errno = ENETUNREACH;
    return -1;
  }
  return NEXT(sendmsg_fn, "sendmsg")(fd, message, flags);
}

int sendmmsg(int fd, struct mmsghdr *messages, unsigned int count, int flags)
{
  char shown[96];
  // One refused message refuses the whole batch: nothing is sent and -1 is returned, not a count
  // of the messages that were sent.
  for (unsigned int i = 0; i < count; ++i) {
    const struct msghdr *message = &messages[i].msg_hdr;
    if (message->msg_name &&
        !local_destination((const struct sockaddr *)message->msg_name, message->msg_namelen,
                           shown, sizeof shown)) {
      record("datagram to %s", shown);
      errno = ENETUNREACH;
      return -1;
    }
  }
  return NEXT(sendmmsg_fn, "sendmmsg")(fd, messages, count, flags);
}
