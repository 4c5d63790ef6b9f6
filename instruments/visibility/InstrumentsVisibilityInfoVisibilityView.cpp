#include "instruments/visibility/InstrumentsVisibilityInfoVisibilityView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsVisibilityInfoVisibilityView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_visibility_detail_about", "InstrumentsVisibilityDetailView",
        {{Line::empty(), Line::paragraph("instruments_visibility_detail_about_text"), Line::empty()}});
}
