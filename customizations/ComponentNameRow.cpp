#include "customizations/ComponentNameRow.h"

#include <utility>

#include "components/NameLanguage.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;

ComponentNameRow::ComponentNameRow(std::string en, std::string it, std::string es, std::string fr,
                                   std::string de, std::optional<std::string> locale,
                                   const LayoutSettings& layout)
    : name_en(std::move(en)),
      name_it(std::move(it)),
      name_es(std::move(es)),
      name_fr(std::move(fr)),
      name_de(std::move(de)),
      locale(std::move(locale)),
      fontSystemTextSize(layout.fontSystemTextSize.get()),
      fontSliderValue(layout.fontSliderValue.get()) {}

const std::string& ComponentNameRow::name(const std::optional<std::string>& locale, const std::string& en,
                                          const std::string& it, const std::string& es, const std::string& fr,
                                          const std::string& de) {
    return inLanguage(nameLanguage(locale), en, it, es, fr, de);
}

View ComponentNameRow::body() const {
    View text = Text(name(locale, name_en, name_it, name_es, name_fr, name_de));
    if (!fontSystemTextSize)
        text = text.font(Font::system(double(fontPointSize(TextStyle::headline, fontSliderValue))));
    return HStack({text.foregroundColor(AppColor::adaptiveText()), Spacer()});
}
