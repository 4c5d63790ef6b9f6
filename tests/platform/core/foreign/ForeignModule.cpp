// Not a module of ours: an object that defines the keychain module's entry, as anything put in a
// module's place could. Its constructor leaves a mark in the file that STRATOVANE_FOREIGN_MARK names,
// so that a test can tell whether anything ever loaded it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void leaveMark() {
    const char* mark = std::getenv("STRATOVANE_FOREIGN_MARK");
    if (!mark) return;
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, "loaded\n", 7);
    ::close(fd);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* stratovane_secret_store() {
    return nullptr;
}
