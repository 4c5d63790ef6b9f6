#include <gtest/gtest.h>

#include <string>

#include "tools/devserver/backend/BackendPasswordHash.h"

namespace {

using devserver::BackendPasswordHash;

TEST(BackendPasswordHashTest, VerifiesOnlyTheSamePassword) {
    const std::string password = "pa ss&word=+%ü";
    std::string stored = BackendPasswordHash::create(password);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$100000$", 0), 0u);
    EXPECT_TRUE(BackendPasswordHash::verify(password, stored));
    for (const char* other : {"", "pa ss&word=+%u", "pa ss&word=+%ü ", "PA SS&WORD=+%Ü"})
        EXPECT_FALSE(BackendPasswordHash::verify(other, stored)) << other;
}

TEST(BackendPasswordHashTest, EachHashHasItsOwnSalt) {
    std::string a = BackendPasswordHash::create("same");
    std::string b = BackendPasswordHash::create("same");
    EXPECT_NE(a, b);
    EXPECT_TRUE(BackendPasswordHash::verify("same", a));
    EXPECT_TRUE(BackendPasswordHash::verify("same", b));
}

TEST(BackendPasswordHashTest, MalformedStoredHashesNeverVerify) {
    std::string good = BackendPasswordHash::create("pw");
    std::string tampered = good;
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    for (const std::string& stored :
         {std::string(), std::string("pw"), std::string("pbkdf2-sha256$0$00$00"), std::string("md5$1$00$00"),
          std::string("pbkdf2-sha256$1000$zz$") + std::string(64, '0'),
          std::string("pbkdf2-sha256$1000$00$0011"), tampered})
        EXPECT_FALSE(BackendPasswordHash::verify("pw", stored)) << stored;
}

}  // namespace
