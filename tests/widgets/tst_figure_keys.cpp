// The figure fields typed under the Thai layout (offscreen: the keys carry no position, the
// Kedmanee table names them): the digit row and the point key type their figures, Thai digits are
// digits, and nothing else a person types is changed. Without a position the keys of 2 and 3 stay
// "/" and "-", which US keys type too (tests/scan/tst_thai_keyboard_xvfb reads them by position).
#include "frames.h"
#include "qml_scene.h"
#include "user_input.h"
#include "wedge_keys.h"

#include <QQuickItem>
#include <QtTest>

using namespace quelmar;

namespace {

const QByteArray sceneQml = R"(
import QtQuick
import QtQuick.Layouts
import Quelmar
ColumnLayout {
    width: 400
    DecimalField { objectName: "quantity"; Layout.fillWidth: true }
    QuickAddFormField { objectName: "price"; numeric: true; Layout.fillWidth: true }
    QuickAddFormField { objectName: "name"; Layout.fillWidth: true }
    OrderQtyDialog { objectName: "lineQty" }
}
)";

} // namespace

class FigureKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedUnderTheThaiLayout_data();
    void typedUnderTheThaiLayout();
};

void FigureKeysTest::typedUnderTheThaiLayout_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    // "thai": the US keys of `keys` through the Thai layout; "us": as US keys; "shifted": the
    // characters of `keys` typed with Shift as the Thai layout types them (๑ is Shift+2).
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    for (const char *field : {"quantity", "price", "lineQty"}) {
        QTest::addRow("%s: the digit row and the point", field) << field << "" << "thai" << "14567890.5" << "14567890.5";
        QTest::addRow("%s: over the selected 1", field) << field << "1" << "thai" << "45" << "45";
        QTest::addRow("%s: Thai digits are digits", field) << field << "" << "shifted" << "๑๒" << "๑๒";
        QTest::addRow("%s: typed on the US layout", field) << field << "" << "us" << "12.5" << "12.5";
    }
    // The quantity field keeps only what makes a figure; the others leave it to the reader.
    QTest::newRow("quantity: a letter key is dropped") << "quantity" << "" << "thai" << "1q4" << "14";
    QTest::newRow("price: a letter key is no digit") << "price" << "" << "thai" << "1q4" << "1ๆ4";
    QTest::newRow("price: without a position, the keys of 2 and 3 stay") << "price" << "" << "thai" << "23" << "/-";
    QTest::newRow("price: Shift's characters stay") << "price" << "" << "thai" << "!@" << "+๑";
    // A person's name stays as typed.
    QTest::newRow("name: Thai typing is unchanged") << "name" << "" << "thai" << "ohe123" << "น้ำๅ/-";
}

void FigureKeysTest::typedUnderTheThaiLayout()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, layout);
    QFETCH(QString, keys);
    QFETCH(QString, text);

    TestApp app;
    QmlScene scene(app.context());
    QQuickItem *root = scene.load(sceneQml);
    QVERIFY2(root, qPrintable(scene.errors().join(u'\n')));
    QObject *holder = root->findChild<QObject *>(field);
    QVERIFY(holder);
    QQuickItem *input = nullptr;
    if (field == u"quantity") {
        input = qobject_cast<QQuickItem *>(holder);
    } else if (field == u"lineQty") {
        QMetaObject::invokeMethod(holder, "open");
        QTRY_VERIFY(holder->property("opened").toBool());
        input = findItem(scene.view().contentItem(), QStringLiteral("qtyDialogField"));
    } else {
        input = findItem(qobject_cast<QQuickItem *>(holder), QStringLiteral("input"));
    }
    QVERIFY(input);
    input->forceActiveFocus();
    QTRY_VERIFY(input->hasActiveFocus());
    input->setProperty("text", before);
    QMetaObject::invokeMethod(input, "selectAll");
    QVERIFY(drawn(scene.view()));

    for (const QChar c : keys) {
        if (layout == u"us") {
            QTest::keyClick(&scene.view(), c.toLatin1());
        } else if (layout == u"thai") {
            pressThaiLayoutKey(&scene.view(), c);
        } else {
            QTest::sendKeyEvent(QTest::Press, &scene.view(), Qt::Key(c.unicode()), QString(c), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, &scene.view(), Qt::Key(c.unicode()), QString(c), Qt::ShiftModifier);
        }
    }
    QCOMPARE(input->property("text").toString(), text);
}

QTEST_MAIN(FigureKeysTest)
#include "tst_figure_keys.moc"
