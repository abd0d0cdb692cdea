/*
 * Saves screenshots as PPM files; the slashes in a parameterised test's name become underscores,
 * so that they are not taken for folders.
 */
#include "KeptShots.h"

void Keep(const TShot& Shot, const std::string& Name)
{
    Shot.Save(ShotsFolder() + "/" + Name + ".ppm");
}

void KeepIfFailed(const TShot& Last)
{
    if (!::testing::Test::HasFailure() || Last.Pixels.empty())
        return;
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Name = std::string(Info->test_suite_name()) + "." + Info->name();
    for (char& C : Name)
        if (C == '/')
            C = '_';
    Keep(Last, Name);
}
