// The conventions the game's movement code relies on: left-handed axes, Euler order, look rotations, damping.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {
// Compares each axis on its own, with an absolute tolerance, so a failure shows which component is
// off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, RotationsFollowTheLeftHandedConvention) {
    // Turning right (positive yaw) takes forward to right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive pitch tips forward down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    // Looking backwards is a half turn about the up axis, so right becomes left. A half turn about
    // the right axis would also reverse forward but would leave right in place.
    ExpectNear(Quaternion::LookRotation({0, 0, -1}) * Vector3::right(), Vector3::left());
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 100, 0}, {0, 0, 180}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Compares rotations, not angles, because several angle triples describe the same
        // rotation: a pitch of 350 may come back as -10.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

// Euler is yaw, then pitch, then roll about the unit axes, to the last bit (poses and saved rotations depend on
// the exact values), signed zeros included.
TEST(MathTest, EulerIsTheProductOfThreeAxisRotationsExactly) {
    // Covers both zeros, a tiny angle, quarter and half turns, and values beyond a full turn in
    // either direction. All 12 x 12 x 12 combinations are tried.
    const float angles[] = {0, -0.0f, 1e-3f, -17.5f, 45, 90, -90, 180, 271.25f, -359.9f, 720, 12345.6f};
    // Compares bit patterns, since == treats 0 and -0.0f as equal and would miss a changed sign.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                // Applied to a vector, the rightmost factor acts first: roll, then pitch, then
                // yaw. The grouping matters as well, because float products rounded in another
                // order can differ in the last bit.
                const Quaternion want = Quaternion::AngleAxis(y, Vector3::up()) *
                                        Quaternion::AngleAxis(x, Vector3::right()) *
                                        Quaternion::AngleAxis(z, Vector3::forward());
                const Quaternion got = Quaternion::Euler(x, y, z);
                EXPECT_TRUE(same(got.x, want.x) && same(got.y, want.y) && same(got.z, want.z) &&
                            same(got.w, want.w))
                    << x << "," << y << "," << z;
            }
}

TEST(MathTest, AngleHelpersWrapTheShortWay) {
    // Going from 350 up through 360 to 10 is 20 degrees, against 340 the other way round.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Half of the 20 degree way is added to 350, and the result is left at 360, not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // Only 1 remains, less than the step of 3, so the result stops at the target and not at 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    float v = 0, x = 0;
    float maxSeen = 0;
    for (int i = 0; i < 600; ++i) {
        // v carries the velocity from one call to the next, so it must live outside the loop. The
        // 600 steps cover ten seconds, many times the smoothing time of 0.3.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(maxSeen, 10.0f + 1e-4f);
}

TEST(MathTest, TransformMatrixAndInverseAgree) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 2, 2});
    Vector3 p{4, -5, 6};
    // The tolerance is wider than the default because rounding builds up over the inverse and two
    // point transforms.
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
}
