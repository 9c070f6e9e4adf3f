// The list cards, chips, badges, date range bar and item pictures with sample stock rows.
#include "scene_registry.h"

#include "frames.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace quelmar {
namespace {

// Four sample stock rows: a very long name, an empty group (which leaves the card subtitle blank),
// an empty unit with no picture, and a picture address outside /picture that the picture server
// answers with 404.
const QByteArray historyList = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelmar
Rectangle {
    color: AppTokens.page
    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 24
        Column {
            id: column
            x: 0; y: 12
            width: parent.width
            spacing: 0
            DateRangeBar {
                x: 8; width: parent.width - 16
                fromText: "01/12/2026"
                toText: "15/12/2026"
                trailing: Component {
                    TextField { placeholderText: "ค้นหาสินค้า"; implicitWidth: 260; font: AppTokens.body }
                }
            }
            Item { width: 1; height: 10 }
            Repeater {
                model: [
                    { code: "8850001234567", name: "น้ำดื่มตราช้าง 600 มล. แพ็ค 12 ขวด สำหรับร้านค้าปลีก และงานเลี้ยงในสำนักงาน", group: "เครื่องดื่ม", qty: "1,250", unit: "ขวด", tone: AppTokens.success, status: "ปกติ", pic: "%PICTURES%/picture/0" },
                    { code: "8850009876543", name: "กาแฟ 3in1", group: "", qty: "3", unit: "ซอง", tone: AppTokens.warning, status: "ใกล้หมด", pic: "%PICTURES%/picture/1" },
                    { code: "A-0042", name: "สบู่ก้อน, กลิ่นมะลิ", group: "ของใช้", qty: "0", unit: "", tone: AppTokens.danger, status: "หมด", pic: "" },
                    { code: "B-9", name: "ไม่มีรูปนี้บนเครื่อง", group: "ทั่วไป", qty: "-2", unit: "ชิ้น", tone: AppTokens.danger, status: "ติดลบ", pic: "%PICTURES%/missing" }
                ]
                CleanListCard {
                    width: column.width
                    accent: modelData.tone
                    action: function() {}
                    RowLayout {
                        spacing: 12
                        ItemThumbnail {
                            Layout.alignment: Qt.AlignTop
                            address: modelData.pic
                            size: 56
                            tappable: true
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            CleanCardHeader {
                                Layout.fillWidth: true
                                title: modelData.name
                                subtitle: modelData.group === "" ? "" : modelData.code
                                figure: modelData.qty
                                figureColor: modelData.tone
                                unit: modelData.unit
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                MetaChip { icon: "qr_code"; text: modelData.code }
                                MetaChip { icon: "warehouse"; text: "คลังหลัก" }
                                StatusBadge { color: modelData.tone; text: modelData.status }
                            }
                        }
                    }
                }
            }
        }
    }
}
)";

// The same list at three window sizes, each settled for 800 ms before it is grabbed.
const RegisterScene mobile(Scene{QStringLiteral("clean_list_mobile"), QSize(420, 860), historyList, {}, {}, 800});
const RegisterScene desktop(Scene{QStringLiteral("clean_list_desktop"), QSize(1280, 800), historyList, {}, {}, 800});
const RegisterScene narrow(Scene{QStringLiteral("clean_list_narrow"), QSize(320, 640), historyList, {}, {}, 800});

// The thumbnail carries objectName "thumb" so tapThumbnail can find it once the scene has loaded.
const QByteArray viewerScene = R"(
import QtQuick
import Quelmar
Rectangle {
    color: AppTokens.page
    ItemThumbnail {
        objectName: "thumb"
        x: 24; y: 24
        address: "%PICTURES%/picture/2"
        size: 96
        tappable: true
    }
}
)";

// The act step of the viewer scene: a single left click on the thumbnail's centre, after which
// main settles the scene again before grabbing it.
void tapThumbnail(QQuickItem *root)
{
    auto *thumb = root->findChild<QQuickItem *>(QStringLiteral("thumb"));
    // Tapped where a drawn frame shows it.
    if (!thumb || !drawn(*root->window()))
        return;
    // Mapped to scene coordinates because the click is sent to the window; an item 96 wide and
    // high at (24, 24) is clicked at (72, 72).
    const QPoint centre = thumb->mapToScene(QPointF(thumb->width() / 2, thumb->height() / 2)).toPoint();
    QTest::mouseClick(root->window(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Passes tapThumbnail as the act step, so the picture shows the scene after the tap.
const RegisterScene viewer(
    Scene{QStringLiteral("item_image_viewer"), QSize(420, 800), viewerScene, {}, tapThumbnail, 800});

} // namespace
} // namespace quelmar
