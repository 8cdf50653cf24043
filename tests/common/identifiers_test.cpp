#include "common/identifiers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(Identifiers, UuidsAre32LowerCaseHexDigitsAndDiffer) {
  const QRegularExpression form("^[0-9a-f]{32}$");
  const CString first = NewUuidString();
  const CString second = NewUuidString();
  EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
  EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
  EXPECT_NE(first, second);
}

TEST(Identifiers, FormatsHardwareAddresses) {
  EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("0a1b2c3d4e5f")), "0A-1B-2C-3D-4E-5F");
  EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("00000000000f")), "00-00-00-00-00-0F");
  EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("0a1b2c3d4e5f6071")), "0A-1B-2C-3D-4E-5F");
  EXPECT_EQ(FormatMacAddress(QByteArray::fromHex("0a1b2c")), "");
}

TEST(Identifiers, ListsOneAddressPerAdapterInTheSystemsOrder) {
  const std::vector<qv::NetworkAdapter> adapters = {
      {"eth1", QByteArray::fromHex("bbbbbbbbbbbb"), {"10.0.0.2"}},
      {"tun0", QByteArray(), {"10.8.0.1"}},
      {"eth0", QByteArray::fromHex("aaaaaaaaaaaa"), {}},
  };
  CStringArray out{"kept"};
  AppendMacAddresses(adapters, out);
  EXPECT_EQ(out, (CStringArray{"kept", "BB-BB-BB-BB-BB-BB", "AA-AA-AA-AA-AA-AA"}));

  CStringArray machine;
  ListMacAddresses(machine);
  for (const CString& mac : machine) {
    EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(mac).hasMatch()) << mac.toStdString();
  }
}

TEST(Identifiers, LocalAddressIsDottedIpv4OrEmpty) {
  const CString address = GetLocalIpAddress();
  if (address.isEmpty()) GTEST_SKIP() << "this machine has no IPv4 address";
  EXPECT_TRUE(QRegularExpression("^\\d{1,3}(\\.\\d{1,3}){3}$").match(address).hasMatch()) << address.toStdString();
  EXPECT_FALSE(address.startsWith("127.")) << address.toStdString();
}

}  // namespace
