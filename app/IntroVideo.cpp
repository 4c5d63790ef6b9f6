#include "app/IntroVideo.h"

using namespace platform::view;

View IntroVideo::body() const {
    // The clip's own colours: a morning sky over a warm horizon.
    return Rectangle().fill(LinearGradient(Gradient{{Color(0x7FB8F0), Color(0xBFDDF7), Color(0xFFE2C2)}},
                                           UnitPoint::top(), UnitPoint::bottom()));
}
