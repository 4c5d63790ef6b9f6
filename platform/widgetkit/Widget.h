#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/view/View.h"
#include "platform/widgetkit/Timeline.h"
#include "platform/widgetkit/WidgetFamily.h"

namespace platform::widgetkit {

// An entry of any widget as the boundary holds it: its date and the view that draws it (the
// widget's entry view, which reads the family from its environment).
struct AnyEntry {
    core::Date date;
    std::function<view::View()> view;
};

struct AnyTimeline {
    std::vector<std::shared_ptr<const AnyEntry>> entries;
    TimelineReloadPolicy policy;
};

// One widget as the host sees it: what it is called, what it is configured with, its families,
// and its provider's three requests. Requests take the configuration as an intent archive.
struct WidgetDescription {
    std::string kind;
    std::string intentClass;
    std::string displayName;
    std::string description;
    std::vector<WidgetFamily> supportedFamilies;
    bool contentMarginsDisabled = false;

    std::function<std::shared_ptr<const AnyEntry>(const TimelineProviderContext&)> placeholder;
    std::function<void(std::string_view archive, const TimelineProviderContext&,
                       std::function<void(AnyTimeline)>)>
        snapshot;
    std::function<void(std::string_view archive, const TimelineProviderContext&,
                       std::function<void(AnyTimeline)>)>
        timeline;
};

// The configuration of a widget driven by an intent: the kind, the intent type, a provider and
// the content built for each entry, then the modifiers in the platform's order:
//
//   IntentConfiguration<ConfigurationIntent>(kind, std::make_shared<ForecastWidgetProvider>(),
//       [](const ForecastEntry& entry) { return View(ForecastWidgetEntryView{entry}); })
//       .contentMarginsDisabled()
//       .configurationDisplayName(name)
//       .description(text)
//       .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::accessoryCircular});
//
// The provider has `using Entry = ...` (an entry has a `date`), `Entry placeholder(context)`,
// `void getSnapshot(intent, context, completion)` and `void getTimeline(intent, context,
// completion)`. An archive that is not the intent's gives the intent without values.
template <typename Intent>
class IntentConfiguration {
  public:
    template <typename Provider, typename Content>
    IntentConfiguration(std::string kind, std::shared_ptr<Provider> provider, Content content) {
        using Entry = typename Provider::Entry;
        description_.kind = std::move(kind);
        description_.intentClass = Intent::runtimeName;
        auto erase = [content](const Entry& entry) {
            auto any = std::make_shared<AnyEntry>();
            any->date = entry.date;
            any->view = [content, entry] { return view::View(content(entry)); };
            return std::shared_ptr<const AnyEntry>(std::move(any));
        };
        auto eraseTimeline = [erase](const Timeline<Entry>& timeline) {
            AnyTimeline any;
            any.policy = timeline.policy;
            for (const Entry& entry : timeline.entries) any.entries.push_back(erase(entry));
            return any;
        };
        description_.placeholder = [provider, erase](const TimelineProviderContext& context) {
            return erase(provider->placeholder(context));
        };
        description_.snapshot = [provider, erase](std::string_view archive,
                                                  const TimelineProviderContext& context,
                                                  std::function<void(AnyTimeline)> done) {
            provider->getSnapshot(intentFrom(archive), context, [erase, done](Entry entry) {
                AnyTimeline any;
                any.entries.push_back(erase(entry));
                done(std::move(any));
            });
        };
        description_.timeline = [provider, eraseTimeline](std::string_view archive,
                                                          const TimelineProviderContext& context,
                                                          std::function<void(AnyTimeline)> done) {
            provider->getTimeline(
                intentFrom(archive), context,
                [eraseTimeline, done](Timeline<Entry> timeline) { done(eraseTimeline(timeline)); });
        };
    }

    IntentConfiguration& contentMarginsDisabled() {
        description_.contentMarginsDisabled = true;
        return *this;
    }
    IntentConfiguration& configurationDisplayName(std::string name) {
        description_.displayName = std::move(name);
        return *this;
    }
    IntentConfiguration& description(std::string text) {
        description_.description = std::move(text);
        return *this;
    }
    IntentConfiguration& supportedFamilies(std::vector<WidgetFamily> families) {
        description_.supportedFamilies = std::move(families);
        return *this;
    }

    operator WidgetDescription() const { return description_; }  // NOLINT: a configuration is a widget

  private:
    static Intent intentFrom(std::string_view archive) {
        if (auto intent = Intent::fromArchive(archive)) return *intent;
        return Intent();
    }

    WidgetDescription description_;
};

}  // namespace platform::widgetkit
