#include "storage/UserUnitsWrites.h"

namespace {
std::uint64_t writes = 0;  // main thread only, like every database operation of the app
}  // namespace

std::uint64_t UserUnitsWrites::count() {
    return writes;
}

void UserUnitsWrites::note() {
    ++writes;
}
