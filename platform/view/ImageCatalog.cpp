#include "platform/view/ImageCatalog.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/view/SvgSize.h"

namespace platform::view {

namespace {

// An SVG picture whose document librsvg reads when it is first drawn; its size may come from
// its root element (SvgSize) before that.
class SvgPicture final : public ImageCatalog::Picture {
  public:
    SvgPicture(std::string path, RsvgHandle* handle, Size size)
        : path_(std::move(path)), handle_(handle), size_(size) {}
    ~SvgPicture() override {
        if (handle_) g_object_unref(handle_);
    }
    Size size() const override { return size_; }
    void draw(cairo_t* cr, const Rect& rect) const override {
        if (rect.width() <= 0 || rect.height() <= 0 || size_.width <= 0 || size_.height <= 0) return;
        RsvgHandle* handle = document();
        if (!handle) return;
        cairo_save(cr);
        cairo_translate(cr, rect.minX(), rect.minY());
        cairo_scale(cr, rect.width() / size_.width, rect.height() / size_.height);
        RsvgRectangle viewport{0, 0, size_.width, size_.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) g_clear_error(&error);
        cairo_restore(cr);
    }

  private:
    // The document, read the first time it is needed; a file that cannot be read logs one line
    // and draws nothing.
    RsvgHandle* document() const {
        if (handle_ || failed_) return handle_;
        GError* error = nullptr;
        handle_ = rsvg_handle_new_from_file(path_.c_str(), &error);
        if (!handle_) {
            failed_ = true;
            core::consoleLog("Image could not be read: ", path_, " ", error ? error->message : "");
            g_clear_error(&error);
        }
        return handle_;
    }

    std::string path_;
    mutable RsvgHandle* handle_;
    mutable bool failed_ = false;
    Size size_;
};

class PngPicture final : public ImageCatalog::Picture {
  public:
    explicit PngPicture(cairo_surface_t* surface) : surface_(surface) {}
    ~PngPicture() override { cairo_surface_destroy(surface_); }
    Size size() const override {
        return {double(cairo_image_surface_get_width(surface_)),
                double(cairo_image_surface_get_height(surface_))};
    }
    void draw(cairo_t* cr, const Rect& rect) const override {
        const Size s = size();
        if (rect.width() <= 0 || rect.height() <= 0 || s.width <= 0 || s.height <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, rect.minX(), rect.minY());
        cairo_scale(cr, rect.width() / s.width, rect.height() / s.height);
        cairo_set_source_surface(cr, surface_, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }

  private:
    cairo_surface_t* surface_;
};

std::unique_ptr<ImageCatalog::Picture> loadSvg(const std::string& path) {
    // Laying a picture out needs only its size, which the root element mostly gives: the
    // document itself is read when the picture is first drawn, so pictures that never show
    // (cards below the fold) cost no parsing.
    if (auto size = svgSizeFromFile(path)) return std::make_unique<SvgPicture>(path, nullptr, *size);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        core::consoleLog("Image could not be read: ", path, " ", error ? error->message : "");
        g_clear_error(&error);
        return nullptr;
    }
    return std::make_unique<SvgPicture>(path, handle, librsvgSize(handle));
}

std::unique_ptr<ImageCatalog::Picture> loadPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        core::consoleLog("Image could not be read: ", path);
        return nullptr;
    }
    return std::make_unique<PngPicture>(surface);
}

}  // namespace

ImageCatalog& ImageCatalog::shared() {
    static ImageCatalog catalog;
    return catalog;
}

const ImageCatalog::Picture* ImageCatalog::asset(const std::string& name) {
    return load(name, "assets", true);
}
const ImageCatalog::Picture* ImageCatalog::symbol(const std::string& name) {
    return load(name, "symbols", false);
}

const ImageCatalog::Picture* ImageCatalog::load(const std::string& name, const std::string& folder,
                                                bool pngToo) {
    const std::string key = folder + "/" + name;
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
    std::unique_ptr<Picture> picture;
    // A name given with its extension ("icon.png") finds the file too.
    std::string base = name;
    if (base.size() > 4 && (base.ends_with(".png") || base.ends_with(".svg")))
        base = base.substr(0, base.size() - 4);
    if (auto path = core::Bundle::main().path(base, "svg", folder)) picture = loadSvg(path->string());
    if (!picture && pngToo)
        if (auto path = core::Bundle::main().path(base, "png", folder)) picture = loadPng(path->string());
    if (!picture)
        core::consoleLog(folder == "symbols" ? "No symbol named " : "No image asset named ", "\"", name,
                         "\"");
    auto* raw = picture.get();
    pictures_.emplace(key, std::move(picture));
    return raw;
}

}  // namespace platform::view
