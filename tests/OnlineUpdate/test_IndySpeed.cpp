#include "IndySpeed.h"

#include <QLocale>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class IndySpeedTest : public testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(IndySpeedTest, SizeText)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 Kb"},
        {2048, "2 Kb"},
        {512, "1 Kb"},            // halves round away from zero
        {1536, "2 Kb"},
        {1048575, "1024 Kb"},     // still below one megabyte
        {1048576, "1.00 Mb"},
        {1572864, "1.50 Mb"},
        {16782819, "16.01 Mb"},   // single precision: the byte count itself rounds up
        {5000000000LL, "4768.37 Mb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIndySpeed::SizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST_F(IndySpeedTest, SpeedText)
{
    const struct
    {
        qint64 bytes;
        qint64 elapsed;
        const char* text;
    } cases[] = {
        {5000, 0, "0 Kb/s"},          // the first millisecond
        {0, 1, "0.00 Kb/s"},
        {1024, 1000, "1.00 Kb/s"},
        {1048575, 1000, "1024.00 Kb/s"},
        {1048576, 1000, "1.00 Mb/s"},
        {10240, 1, "9.77 Mb/s"},
        {1245262, 1234, "985.47 Kb/s"}, // 985.48 in double precision
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIndySpeed::SpeedTextAfter(c.bytes, c.elapsed), QString::fromLatin1(c.text))
            << c.bytes << " bytes in " << c.elapsed << " ms";
}

TEST_F(IndySpeedTest, RemainingText)
{
    const struct
    {
        qint64 done;
        qint64 total;
        qint64 elapsed;
        const char* text;
    } cases[] = {
        {500, 1000, 1000, ""},              // within the first second
        {0, 1000, 1001, "00:00"},           // nothing received yet
        {2000, 3602000, 2000, "01:00:00"},  // exactly 3600 s
        {2000, 3601000, 2000, "59:59"},     // 3599 s
        {2000, 92000, 2000, "01:30"},
        {2000, 90063000, 2000, "25:01:01"}, // hours beyond a day are not wrapped
        {2000, 1000, 2000, ""},             // more received than announced
        {2000, 0, 2000, ""},                // no length announced
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIndySpeed::RemainingTextAfter(c.done, c.total, c.elapsed), QString::fromLatin1(c.text))
            << c.done << " of " << c.total << " after " << c.elapsed << " ms";
}

TEST_F(IndySpeedTest, UsesTheLocaleDecimalSeparatorWithoutGrouping)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TIndySpeed::SizeText(1048576), QStringLiteral("1,00 Mb"));
    EXPECT_EQ(TIndySpeed::SizeText(1100000000), QStringLiteral("1049,04 Mb"));
    EXPECT_EQ(TIndySpeed::SizeText(1048575), QStringLiteral("1024 Kb"));
    EXPECT_EQ(TIndySpeed::SpeedTextAfter(1536, 1000), QStringLiteral("1,50 Kb/s"));
}

TEST_F(IndySpeedTest, MeasuresFromStart)
{
    TIndySpeed speed;
    speed.Start();
    QThread::msleep(1100);
    // More than a second has passed: the texts come from the real clock.
    EXPECT_EQ(speed.RemainingText(0, 1000), QStringLiteral("00:00"));
    EXPECT_NE(speed.SpeedText(1024), QStringLiteral("0 Kb/s"));
}

} // namespace
