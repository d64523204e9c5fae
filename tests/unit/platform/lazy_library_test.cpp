/*
 * Checks LazyLibrary, which loads a shared library by name on Open and binds its functions by
 * symbol name into typed function pointers. Failures are reported through Error, whose text names
 * the library and, for a missing function, the symbol as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/lazy_library.h"

namespace qv {
namespace {

TEST(LazyLibrary, AMissingLibraryIsRefusedWithItsName) {
  LazyLibrary library("libqv-no-such-library.so.7");
  EXPECT_FALSE(library.Open());
  // The name once, then the loader's reason.
  const std::string said = "libqv-no-such-library.so.7 could not be loaded: ";
  EXPECT_EQ(library.Error().substr(0, said.size()), said) << library.Error();
  EXPECT_EQ(library.Error().find("libqv-no-such-library.so.7", 1), std::string::npos) << library.Error();
  EXPECT_GT(library.Error().size(), said.size()) << "the reason is kept";
  // The pointer starts non-null so the test can show that a failed Bind sets it to null.
  double (*cosine)(double) = &std::cos;
  EXPECT_FALSE(library.Bind("cos", cosine)) << "nothing is found in a library that did not load";
  EXPECT_EQ(cosine, nullptr);
}

TEST(LazyLibrary, BindsTheFunctionsOfALoadedLibraryAndNamesAMissingOne) {
  LazyLibrary library("libm.so.6");
  ASSERT_TRUE(library.Open()) << library.Error();
  // A second Open on a library that is already loaded also succeeds.
  EXPECT_TRUE(library.Open()) << "opening again keeps the library";
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(library.Bind("cos", cosine));
  // cos(0) is exactly 1, so the call went through the bound pointer.
  EXPECT_EQ(cosine(0.0), 1.0);
  void (*missing)() = nullptr;
  EXPECT_FALSE(library.Bind("qv_no_such_function", missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(library.Error().find("qv_no_such_function"), std::string::npos) << library.Error();
  EXPECT_NE(library.Error().find("libm.so.6"), std::string::npos) << library.Error();
}

}  // namespace
}  // namespace qv
