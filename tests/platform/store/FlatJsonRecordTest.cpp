#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/store/FlatJsonRecord.h"

namespace {

struct Numbers {
    bool flag = false;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    std::int16_t i16 = 0;
    float f = 0.0f;
    double d = 0.0;
    REFLECT(Numbers, flag, i32, i64, u64, i16, f, d)
};

struct Empty {
    REFLECT(Empty)
};

struct Named {
    std::string name = "a \"b\"";
    std::int32_t n = 1;
    REFLECT(Named, name, n)
};

static_assert(platform::FlatJsonRecord<Numbers>);
static_assert(platform::FlatJsonRecord<Empty>);
static_assert(!platform::FlatJsonRecord<Named>);

// The flat writer must give the library's bytes, or a store written by one build would
// read differently in the other.
void ExpectSameBytes(const Numbers& record) {
    std::string flat = "left over from an earlier save";
    platform::WriteFlatJsonRecord(record, flat);
    ASSERT_EQ(flat, platform::WriteJsonRecord(record));
}

TEST(FlatJsonRecord, WritesTheLibrarysBytesForTrickyNumbers) {
    using I32 = std::numeric_limits<std::int32_t>;
    using I64 = std::numeric_limits<std::int64_t>;
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    const Numbers cases[] = {
        {},
        {true, -1, -1, 1, -1, -0.0f, -0.0},
        {true, I32::min(), I64::min(), std::numeric_limits<std::uint64_t>::max(), -32768, 0.1f, 0.1},
        {false, I32::max(), I64::max(), 0, 32767, F::max(), D::max()},
        {false, 7, 1, 2, 3, F::min(), D::min()},
        {false, 0, 0, 0, 0, F::denorm_min(), D::denorm_min()},
        {false, 0, 0, 0, 0, 1e15f, 1e15},           // the last plain integer form
        {false, 0, 0, 0, 0, 1e16f, 1e16},           // the first exponent form
        {false, 0, 0, 0, 0, 123456789.0f, 123456789012345.0},
        {false, 0, 0, 0, 0, 1e-4f, 1e-4},           // the last 0.000ddd form
        {false, 0, 0, 0, 0, 1e-5f, 1e-5},           // the first small exponent form
        {false, 0, 0, 0, 0, -2.5f, -1234.5678},
        {false, 0, 0, 0, 0, 30.0f, 1.0 / 3.0},
        {false, 0, 0, 0, 0, F::quiet_NaN(), D::quiet_NaN()},
        {false, 0, 0, 0, 0, F::infinity(), -D::infinity()},
        {false, 0, 0, 0, 0, -F::infinity(), D::infinity()},
    };
    for (const Numbers& c : cases) {
        SCOPED_TRACE(platform::WriteJsonRecord(c));
        ExpectSameBytes(c);
    }
    std::string empty;
    platform::WriteFlatJsonRecord(Empty{}, empty);
    EXPECT_EQ(empty, "{}");
}

// Every bit pattern is a number someone could have saved: a sweep over random ones
// reaches digit counts and exponents no hand-made table does.
TEST(FlatJsonRecord, WritesTheLibrarysBytesForRandomBitPatterns) {
    std::mt19937_64 random(18);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        Numbers record;
        record.i32 = static_cast<std::int32_t>(bits);
        record.i64 = static_cast<std::int64_t>(bits);
        record.u64 = bits >> (i % 64);
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&record.f, &low, sizeof low);
        std::memcpy(&record.d, &bits, sizeof bits);
        ExpectSameBytes(record);
    }
}

TEST(FlatJsonRecord, OtherRecordsGoThroughTheJsonValue) {
    std::string text = "stale";
    platform::WriteJsonRecordInto(Named{}, text);
    EXPECT_EQ(text, R"({"name":"a \"b\"","n":1})");
    platform::WriteJsonRecordInto(Numbers{}, text);
    EXPECT_EQ(text, platform::WriteJsonRecord(Numbers{}));
}

} // namespace
