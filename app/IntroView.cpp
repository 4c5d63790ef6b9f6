#include "app/IntroView.h"

#include "app/LoopingVideo.h"
#include "state/LocalizedString.h"
#include "state/Store.h"

using namespace platform::view;

namespace {

const Color kInk = Color(0x000000);
// What the start button keeps between its label and the ends of its capsule.
constexpr double kLabelInset = 8;

View heading(const char* key) {
    return Text(localizedString(key, "IntroView"))
        .foregroundColor(kInk)
        .font(Font::title())
        .fontWeight(FontWeight::bold)
        .multilineTextAlignment(TextAlignment::center)
        .lineLimit(std::nullopt)
        .padding();
}

View page(const char* image, const char* headingKey, const char* textKey) {
    return VStack(alignment::center, 8,
                  {
                      Image(image).resizable().frame(60, 60).padding(),
                      heading(headingKey),
                      Text(localizedString(textKey, "IntroView"))
                          .foregroundColor(kInk)
                          .font(Font::headline())
                          .fontWeight(FontWeight::medium)
                          .multilineTextAlignment(TextAlignment::center)
                          .lineLimit(std::nullopt)
                          .padding(),
                  })
        .frame({.maxWidth = infinity, .maxHeight = infinity});
}

}  // namespace

View IntroView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    auto layout = *state.layout;
    auto finishOnboarding = [store, layout] {
        if (store) store->hasLaunchedOnce = true;
        layout->fontSystemTextSize = true;
        layout->fontSliderValue = 3.0f;
    };
    auto renewLayout = [&state] { state.layout = std::make_shared<LayoutSettings>(); };

    View lastPage = VStack(alignment::center, 8,
                           {
                               heading("intro_begin"),
                               Button(finishOnboarding, Text(localizedString("intro_enter", "IntroView"))
                                                            .bold()
                                                            // "Commencer" shrinks a little to fit,
                                                            // clear of the capsule's ends.
                                                            .lineLimit(1)
                                                            .minimumScaleFactor(0.7)
                                                            .padding(Edge::horizontal, kLabelInset)
                                                            .frame(100, 50)
                                                            .font(Font::headline())
                                                            .background(kInk)
                                                            .foregroundColor(Color::white())
                                                            .cornerRadius(20))
                                   .padding()
                                   .padding()
                                   .accessibilityIdentifier("intro_enter"),
                           })
                        .frame({.maxWidth = infinity, .maxHeight = infinity});

    return ZStack({
                      TabView(state.pageIndex.binding(),
                              {
                                  page("Intro_2", "intro_create", "intro_create_descr").tag(0),
                                  page("Intro_3", "intro_customize", "intro_customize_descr").tag(1),
                                  page("Intro_1", "intro_account", "intro_account_descr").tag(2),
                                  lastPage.tag(3),
                              })
                          .tabViewStyle(PageTabViewStyle(IndexDisplayMode::automatic))
                          .indexViewStyle(PageIndexViewStyle(BackgroundDisplayMode::always)),
                  })
        .background(View(IntroVideo{}).scaledToFill().scaleEffect(2.1).allowsHitTesting(false))
        .onAppear(renewLayout);
}
