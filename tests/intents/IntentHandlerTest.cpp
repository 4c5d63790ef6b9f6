#include <gtest/gtest.h>

#include "intentdefinition/UserLocationStruct.h"
#include "intents/IntentHandler.h"
#include "platform/core/UserDefaults.h"
#include "support/TempHome.h"

namespace {

void writeStore(std::vector<std::string> ids, std::vector<std::string> names) {
    auto& store = platform::core::UserDefaults::suite(appGroupSuiteName());
    std::vector<std::string> coordinates(ids.size(), "0");
    store.set("location_id", std::move(ids));
    store.set("location_name", std::move(names));
    store.set("location_latitude", coordinates);
    store.set("location_longitude", coordinates);
}

struct Answer {
    std::vector<Type> choices;
    int completions = 0;
    bool error = false;
    std::optional<Type> defaultValue;
};

Answer ask(const ConfigurationIntent& intent) {
    IntentHandler handler;
    ConfigurationIntentHandling handling = handler.handlerForIntent(intent).handling();
    EXPECT_TRUE(handling.implements(ConfigurationIntentHandling::Member::parameterOptions));
    EXPECT_TRUE(handling.implements(ConfigurationIntentHandling::Member::defaultParameter));
    EXPECT_FALSE(handling.implements(ConfigurationIntentHandling::Member::handle));
    EXPECT_FALSE(handling.implements(ConfigurationIntentHandling::Member::confirm));
    EXPECT_FALSE(handling.implements(ConfigurationIntentHandling::Member::parameterOptionsList));
    Answer answer;
    handling.provideParameterOptionsCollection(
        intent, [&](std::optional<platform::widgetkit::ObjectCollection<Type>> collection,
                    ConfigurationIntentHandling::Error error) {
            ++answer.completions;
            answer.error = error.has_value();
            if (collection) answer.choices = collection->allItems();
        });
    answer.defaultValue = handling.defaultParameter(intent);
    return answer;
}

TEST(IntentHandlerTest, EverySavedPlaceIsAChoiceAndTheFirstTheDefault) {
    testing_support::TempHome home;
    writeStore({"7", "12", "13"}, {"Current position", "Roma", "Zürich"});
    ConfigurationIntent intent;
    intent.setParameter(Type("13", "Zürich"));  // the current choice changes nothing
    for (const ConfigurationIntent& asked : {ConfigurationIntent(), intent}) {
        Answer answer = ask(asked);
        EXPECT_EQ(answer.completions, 1);
        EXPECT_FALSE(answer.error);
        ASSERT_EQ(answer.choices.size(), 3u);
        EXPECT_EQ(answer.choices[1].identifier(), "12");
        EXPECT_EQ(answer.choices[2].displayString(), "Zürich");
        EXPECT_FALSE(answer.choices[0].pronunciationHint());
        ASSERT_TRUE(answer.defaultValue);
        EXPECT_EQ(answer.defaultValue->identifier(), "7");
        EXPECT_EQ(answer.defaultValue->displayString(), "Current position");
    }
}

TEST(IntentHandlerTest, TheDevicePositionAloneAndAnEmptyStore) {
    testing_support::TempHome home;
    writeStore({"0"}, {"Current position"});
    Answer alone = ask(ConfigurationIntent());
    ASSERT_EQ(alone.choices.size(), 1u);
    EXPECT_EQ(alone.choices[0].identifier(), "0");
    EXPECT_EQ(alone.defaultValue->identifier(), "0");

    writeStore({"0", "5"}, {"Current position"});  // unequal arrays: as many as the shortest
    EXPECT_EQ(ask(ConfigurationIntent()).choices.size(), 1u);

    platform::core::UserDefaults::suite(appGroupSuiteName()).removeObject("location_id");
    Answer empty = ask(ConfigurationIntent());
    EXPECT_EQ(empty.completions, 1);
    EXPECT_FALSE(empty.error);
    EXPECT_TRUE(empty.choices.empty());
    EXPECT_FALSE(empty.defaultValue);
}

}  // namespace
