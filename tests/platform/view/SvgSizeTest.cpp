#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Bundle.h"
#include "platform/view/SvgSize.h"

using platform::view::Size;
using platform::view::svgSizeFromRoot;

namespace {

std::string text(const std::optional<Size>& size) {
    return size ? std::to_string(size->width) + " x " + std::to_string(size->height) : "none";
}

}  // namespace

// The size a root element gives, and the roots whose size only librsvg can work out.
TEST(SvgSizeTest, TheRootElementGivesThePicturesSize) {
    const std::optional<Size> none;
    struct Case {
        const char* svg;
        std::optional<Size> size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40" viewBox="0 0 6 4"/>)",
         Size{60, 40}},
        {R"(<?xml version="1.0"?><!-- art --><!DOCTYPE svg><svg viewBox="0 0 24.5 12" width='30px' height = "7.5">)",
         Size{30, 7.5}},
        {R"(<svg viewBox="-4,-4 48 32"></svg>)", Size{48, 32}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)", Size{24, 24}},
        {R"(<svg stroke-width="2" line-height="3" viewBox="0 0 10 20">)", Size{10, 20}},
        {R"(<svg width="50%" height="20">)", none},
        {R"(<svg width="2cm" height="2cm">)", none},
        {R"(<svg width="20">)", none},
        {R"(<svg width="0" height="10">)", none},
        {R"(<svg viewBox="0 0 10">)", none},
        {R"(<svg viewBox="0 0 0 10">)", none},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="5" height="5">)", none},
        {R"(<html><svg width="5" height="5"></svg></html>)", none},
        {R"(<svg width="5" height="5")", none},
        {"", none},
        {"not a picture", none},
    };
    for (const Case& c : cases) EXPECT_EQ(text(svgSizeFromRoot(c.svg)), text(c.size)) << c.svg;
}

// Every picture the app ships is sized from its root element, to the size librsvg gives it
// once it has read the whole document.
TEST(SvgSizeTest, TheAppsPicturesTakeTheSizeLibrsvgGivesThem) {
    const auto resources = platform::core::Bundle::main().resourceFolder();
    int pictures = 0;
    for (const char* folder : {"assets", "symbols"}) {
        for (const auto& entry : std::filesystem::directory_iterator(resources / folder)) {
            if (entry.path().extension() != ".svg") continue;
            ++pictures;
            SCOPED_TRACE(entry.path().string());
            const auto quick = platform::view::svgSizeFromFile(entry.path());
            ASSERT_TRUE(quick.has_value());
            GError* error = nullptr;
            RsvgHandle* handle = rsvg_handle_new_from_file(entry.path().c_str(), &error);
            ASSERT_NE(handle, nullptr) << (error ? error->message : "");
            EXPECT_EQ(text(quick), text(platform::view::librsvgSize(handle)));
            g_object_unref(handle);
        }
    }
    EXPECT_GT(pictures, 0);
}
