#pragma once

#include <cstdint>
#include <string>

#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The modal sheet that introduces an instrument's edition drawing: the edition's round
// picture, its name and tagline, and a dark card of seven feature lines, on a coloured panel
// under a navigation bar with the instrument's name and a close button. Every edition fills
// the same layout with its own values.
struct EditionSheetValues {
    std::string titleKey;       // the instrument's name, looked up with the comment "components"
    std::string imageAsset;     // the round picture
    std::string keyPrefix;      // "<prefix>_name", "<prefix>_name_description", "<prefix>_description_1" ...
    std::string comment;        // of the edition's own keys
    std::uint32_t panel = 0;    // 0xRRGGBB of the panel behind everything
    std::uint32_t ring = 0;     // of the ring round the picture
    std::uint32_t name = 0;     // of the name and the tagline
    std::uint32_t card = 0;     // of the card behind the feature lines
    std::uint32_t feature = 0;  // of the feature lines
};

struct EditionDescriptionSheet {
    static constexpr int kFeatureCount = 7;
    static constexpr double kPictureSide = 150;
    static constexpr const char* kCloseIdentifier = "edition_sheet_close";

    platform::view::Binding<bool> isPresented;
    platform::view::Binding<SheetAction> action;
    EditionSheetValues values;

    platform::view::View body(platform::view::Context& context) const;

    // The close button: one console line, then the presenter's flag cleared and `cancel` told.
    void close() const;
};
