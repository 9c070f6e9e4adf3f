pragma Singleton
import QtQuick

// The application's look: colours, corner radius, card decorations and text styles.
// Mirrors theme/app_tokens.h for C++.
QtObject {
    readonly property color ink: "#292928"
    // "onLime" would read as a signal handler in QML.
    readonly property color inkOnLime: "#1f201f"
    readonly property color muted: "#6f726f"
    readonly property color page: "#f2f3f4"
    readonly property color border: "#e4e5e7"
    readonly property color danger: "#dc2626"
    readonly property color success: "#4d7c0f"
    readonly property color warning: "#f59e0b"
    readonly property color lime: "#c3f832"
    // The check alert's accent (Red A200).
    readonly property color checkRed: "#ff5252"
    // The ring around the control that has the keyboard focus, `gap` outside its edge.
    readonly property color focusRing: ink
    // The same ring on a dark ground (the camera page, the full-window picture).
    readonly property color focusRingOnDark: "white"
    readonly property int focusRingWidth: 2
    readonly property int focusRingGap: 3

    readonly property int borderRadius: 16

    // cardDecoration / listCardDecoration: white, radius 16, one shadow of black at alpha 10.
    readonly property color shadowColor: "#0a000000"
    readonly property int cardShadowOffsetY: 4
    readonly property int cardShadowBlur: 20
    readonly property int listCardShadowOffsetY: 2
    readonly property int listCardShadowBlur: 6
    // The clear room a list card keeps around its surface at each side: a list's scroll bar lies
    // over it first (RowList.rowMargin).
    readonly property int listCardSideMargin: 8

    readonly property string fontFamily: "Prompt"
    readonly property font titleLg: Qt.font({ family: fontFamily, pixelSize: 22, weight: Font.Bold })
    readonly property font titleMd: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.DemiBold })
    readonly property font body: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Medium })
    readonly property font caption: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Medium })
    readonly property font label: Qt.font({ family: fontFamily, pixelSize: 13, weight: Font.Medium })
    readonly property font kpiNumber: Qt.font({ family: fontFamily, pixelSize: 28, weight: Font.Bold })
    readonly property real kpiLineHeight: 1.1

    // Default colours of the styles: body and kpiNumber take ink, caption and label muted.
    readonly property color titleColor: ink
    readonly property color bodyColor: ink
    readonly property color captionColor: muted
    readonly property color labelColor: muted
}
