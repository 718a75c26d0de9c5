// Libraries opened at run time: the first name that loads wins, and what is missing is named.
#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLibrary, AMissingLibraryNamesEveryNameTried) {
    engine::SharedLibrary library;
    EXPECT_FALSE(library.Open({"libkestrune-absent.so.9", "libkestrune-absent.so"}));
    EXPECT_FALSE(library.isOpen());
    EXPECT_NE(library.error().find("libkestrune-absent.so.9"), std::string::npos)
        << library.error();
    // The colon matters: the shorter name is also the start of the longer one, so without it the
    // first entry would satisfy this check.
    EXPECT_NE(library.error().find("libkestrune-absent.so:"), std::string::npos) << library.error();
    void* p = &library;
    // No library is open, so even a function name that exists elsewhere must not resolve.
    EXPECT_FALSE(library.Resolve(p, "cos"));
}

TEST(SharedLibrary, FallsBackToALaterNameAndResolvesItsFunctions) {
    engine::SharedLibrary library;
    ASSERT_TRUE(library.Open({"libkestrune-absent.so.9", "libm.so.6"})) << library.error();
    // The variable's type decides how the symbol is called; nothing checks it against the library.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(library.Resolve(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    void (*missing)() = nullptr;
    EXPECT_FALSE(library.Resolve(missing, "kestrune_no_such_function"));
    // The message names the library that was loaded, not the first name tried.
    EXPECT_EQ(library.error(), "libm.so.6 has no kestrune_no_such_function");
}

}  // namespace
