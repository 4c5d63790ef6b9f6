#include "platform/widgetkit/host/WidgetHostView.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "platform/widgetkit/host/FaceCanvas.h"

namespace platform::widgetkit::host {

using namespace platform::view;

WidgetHostModel::WidgetHostModel(std::shared_ptr<WidgetHost> h) : host(std::move(h)) {
    host->onChange = [this] { objectWillChange.send(); };
}

namespace {

std::string familyKey(WidgetFamily family) {
    return "widgets_host_family_" + std::string(widgetFamilyName(family));
}

// The narrowest a placed widget's caption gets: a round face is narrower than its place's name.
constexpr double kCaptionWidth = 158;

Color pageBackground(bool dark) {
    return dark ? Color(0x000000) : Color(0xF2F2F7);
}
Color textColor(bool dark) {
    return dark ? Color::white() : Color::black();
}

}  // namespace

View WidgetHostView::body(State& state, Context& context) const {
    auto& m = context.observe(model);
    const bool dark = m.dark;
    std::shared_ptr<WidgetHost> host = m.host;
    std::vector<View> gallery;
    for (const WidgetHost::Kind& kind : host->kinds()) {
        std::vector<View> faces;
        for (WidgetFamily family : kind.families) {
            // The family and its Add button under the face: a medium face leaves no room beside it.
            faces.push_back(
                VStack(HorizontalAlignment::leading, 8,
                       {FaceCanvas(widgetFaceSize(family),
                                   [host, name = kind.kind, family, dark](cairo_t* cr, double scale) {
                                       host->drawPreview(name, family, cr, scale, dark);
                                   }),
                        HStack(VerticalAlignment::center, 12,
                               {Text(platformText(familyKey(family)))
                                    .font(Font::caption())
                                    .foregroundColor(Color::gray())
                                    .fixedSize(),
                                Button([host, name = kind.kind, family] { host->addInstance(name, family); },
                                       Text(platformText("widgets_host_add")).font(Font::headline()))
                                    .accessibilityIdentifier("add." + kind.kind + "." +
                                                             std::string(widgetFamilyName(family)))})}));
        }
        gallery.push_back(
            VStack(HorizontalAlignment::leading, 4,
                   {Text(kind.displayName).font(Font::headline()).foregroundColor(textColor(dark)),
                    Text(kind.description).font(Font::footnote()).foregroundColor(Color::gray()),
                    VStack(HorizontalAlignment::leading, 16, std::move(faces))}));
    }
    std::vector<View> placed;
    // The places each kind lists, asked of the intents extension once a kind for all captions.
    std::map<std::string, std::vector<WidgetHost::Option>> listed;
    for (const WidgetHost::Instance& instance : host->instances()) {
        auto kindListed = listed.find(instance.kind);
        if (kindListed == listed.end())
            kindListed = listed.emplace(instance.kind, host->options(instance.kind)).first;
        const std::string id = instance.id;
        placed.push_back(VStack(
            HorizontalAlignment::leading, 6,
            {FaceCanvas(widgetFaceSize(instance.family),
                        [host, id, dark](cairo_t* cr, double scale) {
                            if (auto* i = host->instance(id)) host->drawFace(*i, cr, scale, dark);
                        })
                 .onTapGesture([model = model, host, id, dark] {
                     auto* i = host->instance(id);
                     if (!i) return;
                     // The link is the one the face sets as drawn now.
                     cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
                     cairo_t* cr = cairo_create(s);
                     auto url = host->drawFace(*i, cr, 1, dark);
                     cairo_destroy(cr);
                     cairo_surface_destroy(s);
                     if (url && model->openURL) model->openURL(*url);
                 })
                 .accessibilityIdentifier("face." + id),
             // The place on a line of its own, wrapping between its words, and the buttons under it
             // at their own width: a small or round face leaves no room for all three side by side.
             Text(WidgetHost::placeName(instance, kindListed->second))
                 .font(Font::footnote())
                 .foregroundColor(textColor(dark))
                 .frame({.maxWidth = std::max(widgetFaceSize(instance.family).width, kCaptionWidth),
                         .alignment = alignment::leading}),
             HStack(
                 VerticalAlignment::center, 12,
                 {Button([&state, id] { state.editing = id; }, Text(platformText("Edit")))
                      .accessibilityIdentifier("edit." + id),
                  Button([host, id] { host->removeInstance(id); }, Text(platformText("widgets_host_remove")))
                      .accessibilityIdentifier("remove." + id)})
                 .fixedSize()}));
    }
    std::vector<View> page{Text(platformText("widgets_host_gallery"))
                               .font(Font::title2())
                               .bold()
                               .foregroundColor(textColor(dark))};
    for (View& v : gallery) page.push_back(std::move(v));
    page.push_back(Text(platformText("widgets_host_placed"))
                       .font(Font::title2())
                       .bold()
                       .foregroundColor(textColor(dark)));
    for (View& v : placed) page.push_back(std::move(v));
    return ScrollView(VStack(HorizontalAlignment::leading, 18, std::move(page)).padding())
        .background(pageBackground(dark))
        .sheet(Binding<bool>([&state] { return state.editing->has_value(); },
                             [&state](bool shown) {
                                 if (!shown) state.editing = std::nullopt;
                             }),
               [model = model, &state] {
                   return View(PlaceSheet{model, state.editing->value_or(""),
                                          [&state] { state.editing = std::nullopt; }});
               });
}

View PlaceSheet::body(Context& context) const {
    auto& m = context.observe(model);
    const bool dark = m.dark;
    std::shared_ptr<WidgetHost> host = m.host;
    const WidgetHost::Instance* instance = host->instance(instanceId);
    std::vector<View> rows{Text(platformText("widgets_host_choose_place"))
                               .font(Font::headline())
                               .foregroundColor(textColor(dark))};
    if (instance) {
        const std::vector<WidgetHost::Option> options = host->options(instance->kind);
        const std::optional<std::size_t> chosenIndex = WidgetHost::chosenOption(*instance, options);
        for (std::size_t i = 0; i < options.size(); ++i) {
            const WidgetHost::Option& option = options[i];
            std::vector<View> row{Text(option.displayString).foregroundColor(textColor(dark)), Spacer()};
            if (i == chosenIndex)
                row.push_back(Image::systemName("checkmark").foregroundColor(Color::blue()));
            rows.push_back(Button(
                               [host, id = instanceId, option, done = done] {
                                   host->editInstance(id, option);
                                   if (done) done();
                               },
                               HStack(std::move(row)).padding(Edge::vertical, 10))
                               .accessibilityIdentifier("place." + option.displayString));
        }
        if (options.empty())
            rows.push_back(Text(platformText("widgets_host_no_places")).foregroundColor(Color::gray()));
    }
    rows.push_back(Spacer());
    rows.push_back(Button(
        [done = done] {
            if (done) done();
        },
        Text(platformText("Done")).bold()));
    return VStack(HorizontalAlignment::leading, 4, std::move(rows))
        .padding()
        .background(pageBackground(dark));
}

}  // namespace platform::widgetkit::host
