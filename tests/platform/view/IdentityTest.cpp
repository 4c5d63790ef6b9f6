#include <gtest/gtest.h>

#include <string>

#include "platform/view/Identity.h"

namespace {

struct Place {
    std::string id;
};

TEST(IdentityTest, ValuesAndRecordsWithAnIdAreIdentities) {
    using platform::view::identityOf;
    EXPECT_EQ(identityOf(3), identityOf(3L));
    EXPECT_EQ(identityOf(30.0), identityOf(30));
    EXPECT_NE(identityOf(0.1234561), identityOf(0.1234562)) << "near decimals stay apart";
    EXPECT_NE(identityOf(std::string("3")), identityOf(3)) << "a text is not a number";
    EXPECT_EQ(identityOf(Place{"a"}), identityOf(std::string("a")));
}

}  // namespace
