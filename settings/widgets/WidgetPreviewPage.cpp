#include "settings/widgets/WidgetPreviewPage.h"

#include "settings/SettingsText.h"
#include "state/LocalizedString.h"

platform::view::View WidgetPreviewPage::body() const {
    using namespace platform::view;
    std::vector<View> sections;
    for (const Size& size : sizes) {
        View picture = View(Image(size.asset).resizable()).frame(size.width, size.height).cornerRadius(25);
        View footer = size.footerKey
                          ? View(Text(localizedString(size.footerKey, "WidgetView")).font(Font::footnote()))
                          : View();
        sections.push_back(
            SettingsText::section(SettingsText::header(localizedString(size.headerKey, "WidgetView")),
                                  VStack(alignment::leading, std::nullopt,
                                         {HStack(alignment::center, std::nullopt,
                                                 {picture.accessibilityIdentifier(size.asset), Spacer()})}),
                                  footer));
    }
    return Form(std::move(sections));
}
