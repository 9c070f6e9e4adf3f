// The macOS bundle's files: the sandbox entitlements, the Info.plist as configured, the icon.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

namespace {

/** A property list's top-level dictionary; values are strings, booleans, integers or string lists. */
struct PropertyList {
    // Each key's last value as read; a dictionary or date value is not accepted and stops the read
    // with an error.
    QVariantMap values;
    // Every key in file order, so a key given twice appears twice here but once in values; the
    // entitlement test compares this list, so duplicates and extra keys fail it.
    QStringList keysInOrder;
    // Empty only when the whole dictionary was read without a problem; a later problem replaces an
    // earlier message.
    QString error;
};

// Called with the reader on a value's start element, and returns with it past that element's end,
// so the caller's next readNextStartElement finds the following key. Array items are turned into
// strings: <array><string>a</string><integer>3</integer></array> gives {"a", "3"}.
QVariant readValue(QXmlStreamReader &xml)
{
    const QStringView element = xml.name();
    if (element == u"true" || element == u"false") {
        const bool value = element == u"true";
        xml.skipCurrentElement();
        return value;
    }
    if (element == u"string")
        return xml.readElementText();
    if (element == u"integer")
        return xml.readElementText().toLongLong();
    if (element == u"array") {
        QStringList items;
        while (xml.readNextStartElement())
            items.append(readValue(xml).toString());
        return items;
    }
    // The raised error makes every later readNextStartElement return false, so the caller's loop
    // ends and reports it through hasError.
    xml.raiseError(QStringLiteral("unexpected <%1>").arg(element));
    return {};
}

PropertyList readPropertyList(const QString &path)
{
    PropertyList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        list.error = file.errorString();
        return list;
    }
    QXmlStreamReader xml(&file);
    // Each test runs only if the one before passed, so the reader moves past <plist> to the first
    // child only when the root really is <plist>.
    if (!xml.readNextStartElement() || xml.name() != u"plist" || !xml.readNextStartElement() || xml.name() != u"dict") {
        list.error = QStringLiteral("not a property list with a dictionary");
        return list;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != u"key") {
            list.error = QStringLiteral("a value without its key");
            return list;
        }
        const QString key = xml.readElementText();
        // A key that is the dictionary's last child meets </dict> here and has no value.
        if (!xml.readNextStartElement()) {
            list.error = QStringLiteral("no value for ") + key;
            return list;
        }
        // Reading goes on after a duplicate, so the later value wins in values.
        if (list.values.contains(key))
            list.error = QStringLiteral("key given twice: ") + key;
        list.values.insert(key, readValue(xml));
        list.keysInOrder.append(key);
    }
    if (xml.hasError())
        list.error = xml.errorString();
    return list;
}

bool hasThai(const QString &text)
{
    // Any UTF-16 unit in the Thai block counts; an empty string, as a missing key gives, is false.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B; });
}

} // namespace

class MacosBundleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entitlementsAreExactlyTheSandboxSix();
    void infoPlistIsConfigured_data();
    void infoPlistIsConfigured();
    void usageDescriptionsAreThai_data();
    void usageDescriptionsAreThai();
    void iconIsTheLogoAtEverySize();
};

void MacosBundleTest::entitlementsAreExactlyTheSandboxSix()
{
    const PropertyList entitlements = readPropertyList(QStringLiteral(QUELMAR_ENTITLEMENTS));
    QVERIFY2(entitlements.error.isEmpty(), qPrintable(entitlements.error));
    // Sorted so that file order does not matter; the expected list is already in sorted order.
    QStringList keys = entitlements.keysInOrder;
    keys.sort();
    const QStringList expected = {
        QStringLiteral("com.apple.security.app-sandbox"),
        QStringLiteral("com.apple.security.device.audio-input"),
        QStringLiteral("com.apple.security.device.camera"),
        QStringLiteral("com.apple.security.files.user-selected.read-write"),
        QStringLiteral("com.apple.security.network.client"),
        QStringLiteral("com.apple.security.print"),
    };
    QCOMPARE(keys, expected);
    for (const QString &key : expected) {
        const QVariant value = entitlements.values.value(key);
        // The type check makes a string "true" or an integer 1 fail as well as false.
        QVERIFY2(value.typeId() == QMetaType::Bool && value.toBool(), qPrintable(key + QStringLiteral(" is not true")));
    }
}

void MacosBundleTest::infoPlistIsConfigured_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("identifier") << "CFBundleIdentifier" << QStringLiteral(QUELMAR_BUNDLE_IDENTIFIER);
    QTest::newRow("version") << "CFBundleShortVersionString" << QStringLiteral(QUELMAR_VERSION);
    QTest::newRow("build version") << "CFBundleVersion" << QStringLiteral(QUELMAR_VERSION);
    QTest::newRow("executable") << "CFBundleExecutable" << "Quelmar";
    // Only the last path component of the icon path is compared.
    QTest::newRow("icon") << "CFBundleIconFile" << QFileInfo(QStringLiteral(QUELMAR_APP_ICON)).fileName();
    QTest::newRow("macOS 12 or later") << "LSMinimumSystemVersion" << "12.0";
}

void MacosBundleTest::infoPlistIsConfigured()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const PropertyList info = readPropertyList(QStringLiteral(QUELMAR_INFO_PLIST));
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    // A missing key reads as an empty string, so an empty expected value would pass without this
    // check.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(info.values.value(key).toString(), expected);
}

void MacosBundleTest::usageDescriptionsAreThai_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("camera") << "NSCameraUsageDescription";
    QTest::newRow("microphone") << "NSMicrophoneUsageDescription";
    QTest::newRow("speech recognition") << "NSSpeechRecognitionUsageDescription";
}

void MacosBundleTest::usageDescriptionsAreThai()
{
    QFETCH(QString, key);
    const PropertyList info = readPropertyList(QStringLiteral(QUELMAR_INFO_PLIST));
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    const QString text = info.values.value(key).toString();
    QVERIFY2(hasThai(text), qPrintable(key + QStringLiteral(" has no Thai text: ") + text));
    QVERIFY(!text.contains(u'@'));
}

void MacosBundleTest::iconIsTheLogoAtEverySize()
{
    QFile file(QStringLiteral(QUELMAR_APP_ICON));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray icns = file.readAll();
    // The header is the tag followed by a big-endian 32-bit length of the whole file.
    QCOMPARE(icns.left(4), QByteArray("icns"));
    QCOMPARE(qsizetype(qFromBigEndian<quint32>(icns.constData() + 4)), icns.size());

    QMap<QByteArray, QImage> members;
    // Each member has a 4-byte type, a big-endian 4-byte length that counts those 8 bytes, then
    // PNG data: a member at 8 with length 1032 holds 1024 data bytes, and the next starts at 1040.
    for (qsizetype at = 8; at < icns.size();) {
        QVERIFY(at + 8 <= icns.size());
        const qsizetype length = qFromBigEndian<quint32>(icns.constData() + at + 4);
        // A length of 8 or less would leave no data, and a length of 0 would never move the loop
        // forward; the upper bound keeps mid inside the file.
        QVERIFY(length > 8 && at + length <= icns.size());
        // Data that does not decode as PNG gives a null image, which fails the size check below.
        members.insert(icns.mid(at, 4), QImage::fromData(icns.mid(at + 8, length - 8), "PNG"));
        at += length;
    }
    const QMap<QByteArray, int> expectedPixels = {{"icp4", 16}, {"icp5", 32}, {"ic11", 32},  {"ic12", 64},
                                                  {"ic07", 128}, {"ic13", 256}, {"ic08", 256}, {"ic14", 512},
                                                  {"ic09", 512}, {"ic10", 1024}};
    // QMap keys come sorted, so this fails on any missing or extra member type.
    QCOMPARE(members.keys(), expectedPixels.keys());
    for (auto it = expectedPixels.cbegin(); it != expectedPixels.cend(); ++it)
        QCOMPARE(members.value(it.key()).size(), QSize(it.value(), it.value()));

    // The icon is our logo, not a stale or blank picture.
    QSvgRenderer logo(QStringLiteral(QUELMAR_LOGO));
    // 128 matches the size of the ic07 member compared below.
    QImage expected(128, 128, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    logo.render(&painter, QRectF(0, 0, 128, 128));
    painter.end();
    // Converted to the rendering's format so both pixel values are read the same way.
    const QImage icon = members.value("ic07").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 difference = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QRgb a = icon.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
                          + qAbs(qAlpha(a) - qAlpha(b));
        }
    }
    // The mean is the four channel differences summed per pixel over 16384 pixels, in integer
    // division: a total of 131071 gives 7 and passes, and 131072 gives 8 and fails.
    QVERIFY2(difference / (128 * 128) < 8, qPrintable(QStringLiteral("mean difference %1").arg(difference / (128 * 128))));
}

QTEST_GUILESS_MAIN(MacosBundleTest)
#include "tst_macos_bundle.moc"
