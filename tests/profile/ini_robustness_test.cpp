// Hostile or oversized profile text: no crash, nothing quadratic.

#include "profile/ini_text.h"
#include "profile/ini_value.h"
#include "support/ini_edit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <random>
#include <string>

using namespace serevane::profile;

namespace {
// CPU time of this thread, not wall time: tests running beside this one must not make a
// time limit fail, while a quadratic search would still take minutes.
std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
} // namespace

TEST(IniRobustness, BinaryJunkReadsAndTakesAWrite) {
    // The fixed seed lets a failing round be run again with the same bytes.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths grow from 0 in round 0 to 199 * 37 = 7363 bytes in the last round, so empty text is
    // covered too.
    for (int round = 0; round < 200; ++round) {
        std::string junk(static_cast<std::size_t>(round * 37), '\0');
        for (char& c : junk)
            c = static_cast<char>(byte(random));
        (void)findStoredValue(junk, "General", "Server Name");
        const std::string after = written(junk, "General", "Server Name", "ok");
        const auto stored = findStoredValue(after, "General", "Server Name");
        // This has to stop the test, because the next line dereferences the optional.
        ASSERT_TRUE(stored);
        EXPECT_EQ(decodePlain(*stored), "ok");
    }
}

TEST(IniRobustness, TenMegabyteLineIsHandledQuickly) {
    // The clock starts before the text is built, so filling ten megabytes counts towards the two
    // seconds.
    const auto start = threadCpuTime();
    const std::string text = "[A]\nk=" + std::string(10 * 1024 * 1024, 'x') + "\n";
    const auto stored = findStoredValue(text, "A", "k");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 10u * 1024 * 1024);
    // The lookup hands back the whole value; cutting it to the read limit is a separate step.
    EXPECT_EQ(cutToCharacters(*stored, readLimit).size(), 254u);
    const std::string after = written(text, "A", "k", "short");
    EXPECT_EQ(after, "[A]\nk=short\n");
    EXPECT_LT(threadCpuTime() - start, std::chrono::seconds(2));
}

TEST(IniRobustness, ThousandsOfSectionsStayLinear) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "[Section " + std::to_string(i) + "]\r\nkey=" + std::to_string(i) + "\r\n";
    const auto start = threadCpuTime();
    for (int i = 0; i < 50; ++i) {
        // The last section makes the search cross the whole text, and the changed case shows that
        // section and key names match regardless of case.
        const auto stored = findStoredValue(text, "section 19999", "KEY");
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, "19999");
    }
    const std::string after = written(text, "Section 10000", "key", "changed");
    // "changed" has 7 bytes and replaces the 5 of "10000", so an edit that touches nothing else
    // adds exactly 2.
    EXPECT_EQ(after.size(), text.size() + 2);
    EXPECT_LT(threadCpuTime() - start, std::chrono::seconds(2));
}
