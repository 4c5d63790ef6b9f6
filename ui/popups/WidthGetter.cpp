#include "ui/popups/WidthGetter.h"

namespace view = platform::view;

view::View WidthGetter::body() const {
    using namespace platform::view;
    return GeometryReader([width = this->width](const GeometryProxy& proxy) {
               return Rectangle().fill(Color::clear()).onAppear([width, measured = proxy.size.width] {
                   width.set(measured);
               });
           })
        .frame(std::nullopt, 1);
}
