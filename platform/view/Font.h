#pragma once

#include <optional>
#include <string>

namespace platform::view {

enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption,
    caption2
};

// The system's content-size categories, smallest first; `large` is the default.
enum class DynamicTypeSize {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

// A closed range of sizes for `.dynamicTypeSize(range)`.
struct DynamicTypeSizeRange {
    DynamicTypeSize lower = DynamicTypeSize::xSmall;
    DynamicTypeSize upper = DynamicTypeSize::accessibility5;
    DynamicTypeSize clamp(DynamicTypeSize size) const;
};
inline DynamicTypeSizeRange operator|(DynamicTypeSize lower, DynamicTypeSize upper) {
    return {lower, upper};
}

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
enum class FontDesign { standard, rounded, monospaced, serif };

// A font: a text style that scales with the content-size category, or a fixed size.
struct Font {
    std::optional<TextStyle> style;
    double size = 17;
    std::optional<FontWeight> weight;
    FontDesign design = FontDesign::standard;
    bool italic = false;
    bool monospacedDigits = false;

    static Font system(TextStyle style, FontDesign design = FontDesign::standard);
    static Font system(double size, FontWeight weight = FontWeight::regular,
                       FontDesign design = FontDesign::standard);
    static Font largeTitle() { return system(TextStyle::largeTitle); }
    static Font title() { return system(TextStyle::title); }
    static Font title2() { return system(TextStyle::title2); }
    static Font title3() { return system(TextStyle::title3); }
    static Font headline() { return system(TextStyle::headline); }
    static Font subheadline() { return system(TextStyle::subheadline); }
    static Font body() { return system(TextStyle::body); }
    static Font callout() { return system(TextStyle::callout); }
    static Font footnote() { return system(TextStyle::footnote); }
    static Font caption() { return system(TextStyle::caption); }
    static Font caption2() { return system(TextStyle::caption2); }

    Font withWeight(FontWeight w) const;
    Font bold() const { return withWeight(FontWeight::bold); }
    Font monospacedDigit() const;

    // The size in points at a content-size category.
    double pointSize(DynamicTypeSize category) const;
    FontWeight resolvedWeight() const;
    friend bool operator==(const Font&, const Font&) = default;

    // The platform's point size of a text style at a content-size category.
    static double pointSize(TextStyle style, DynamicTypeSize category);
    // The typeface family used for a design.
    static std::string family(FontDesign design);
};

}  // namespace platform::view
