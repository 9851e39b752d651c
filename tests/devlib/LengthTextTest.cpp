// Texts with a leading length byte in a panel block.
#include "devlib/TolvFTools.h"

#include "foundation/CommonTools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TolvFTools::PanelBlockSize;

TEST(LengthText, WrittenAndReadBack) {
    std::vector<uint8_t> block(PanelBlockSize, 0xEE);
    const QStringList list{QStringLiteral("edNazwa=Sklep Łódź"), QStringLiteral("edPusty=")};
    int end = TolvFTools::PutLengthText(block.data(), list, 10, QStringLiteral("edNazwa"));
    EXPECT_EQ(end, 10 + 1 + 10);
    EXPECT_EQ(block[10], 10) << "Windows-1250: one byte a letter";
    EXPECT_EQ(TolvFTools::PutLengthText(block.data(), list, end, QStringLiteral("edBrak")), end + 1)
        << "a name missing from the list writes a zero length";
    EXPECT_EQ(block[end], 0);

    QStringList read;
    TolvFTools::GetLengthText(block.data(), read, 10, QStringLiteral("edNazwa"));
    TolvFTools::GetLengthText(block.data(), read, end, QStringLiteral("edBrak"));
    EXPECT_EQ(read, (QStringList{QStringLiteral("edNazwa=Sklep Łódź"), QStringLiteral("edBrak=")}));
}

TEST(LengthText, NeverPastTheLengthByteOrTheBlock) {
    std::vector<uint8_t> block(PanelBlockSize, 0);
    const QStringList list{QStringLiteral("edLong=") + QString(300, QLatin1Char('x'))};
    EXPECT_EQ(TolvFTools::PutLengthText(block.data(), list, 0, QStringLiteral("edLong")), 256);
    EXPECT_EQ(block[0], 255);
    // Near the end of the block the text is cut to what is left.
    const int pos = PanelBlockSize - 4;
    EXPECT_EQ(TolvFTools::PutLengthText(block.data(), list, pos, QStringLiteral("edLong")),
              PanelBlockSize);
    EXPECT_EQ(block[pos], 3);
    // A length byte that claims more than the block holds is read up to the block's end.
    block[pos] = 200;
    QStringList read;
    TolvFTools::GetLengthText(block.data(), read, pos, QStringLiteral("edLong"));
    EXPECT_EQ(GetValueStr(read, QStringLiteral("edLong"), QString()), QStringLiteral("xxx"));
}

} // namespace
