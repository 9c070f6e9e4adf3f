import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelmar

// The sign-in look: a centred white card with the logo, a title, an optional subtitle and
// the form (children set Layout.fillWidth), over the page colour; while busy a spinner covers and blocks the page.
Rectangle {
    id: root

    property bool busy: false
    property string title
    property string subtitle
    // A pushed form (the address form opened from the login) offers a way back: the arrow at
    // the top left and the desktop ways back (BackKeys).
    property bool showBack: false
    // The form opens with this field focused, so typing right away lands in it.
    property Item firstField: null
    default property alias form: formColumn.data

    function goBack() {
        if (!busy && showBack)
            AppContext.navigator.pop()
    }

    property bool _firstFieldFocused: false
    function focusFirstField() {
        if (_firstFieldFocused || !firstField)
            return
        _firstFieldFocused = true
        firstField.forceActiveFocus()
    }
    StackView.onActivated: focusFirstField()

    color: AppTokens.page

    // The form's own focus scope: the field that had the focus keeps it whenever the page gets
    // the focus back (the stack focuses the page itself as it shows it).
    FocusScope {
        id: formScope
        anchors.fill: parent
        focus: true

        Flickable {
            id: scroller
            objectName: "authScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, card.height + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: AppScrollBar {}
            DesktopScroll { flickable: scroller }

            ShadowedCard {
                id: card
                objectName: "authCard"
                width: Math.min(400, scroller.width - 48)
                height: cardColumn.implicitHeight + 64
                x: (scroller.width - width) / 2
                y: Math.max(24, (scroller.height - height) / 2)

                ColumnLayout {
                    id: cardColumn
                    x: 28
                    y: 32
                    width: card.width - 56
                    spacing: 0

                    Image {
                        objectName: "authLogo"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredHeight: 92
                        Layout.preferredWidth: implicitHeight > 0 ? 92 * implicitWidth / implicitHeight : 92
                        source: "qrc:/assets/images/quelmar_logo_b2.png"
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                    }
                    AppText {
                        objectName: "authTitle"
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.title
                        font: AppTokens.titleLg
                        color: AppTokens.ink
                    }
                    AppText {
                        objectName: "authSubtitle"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        visible: root.subtitle !== ""
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.subtitle
                        font: AppTokens.body
                        color: AppTokens.muted
                    }
                    ColumnLayout {
                        id: formColumn
                        objectName: "authForm"
                        Layout.fillWidth: true
                        Layout.topMargin: 24
                        spacing: 14
                    }
                }
            }
        }

        KeyToolButton {
            objectName: "backButton"
            visible: root.showBack
            focusPolicy: Qt.TabFocus
            x: 4
            y: 4
            contentItem: MaterialIcon { name: "arrow_back"; color: AppTokens.ink }
            onClicked: root.goBack()
        }

        BackKeys {
            anchors.fill: parent
            active: root.showBack && root.StackView.status === StackView.Active
            onBack: root.goBack()
        }
    }

    // The loading overlay: covers the page and swallows every press while busy.
    Rectangle {
        objectName: "authBusyOverlay"
        anchors.fill: parent
        visible: root.busy
        color: Qt.rgba(0, 0, 0, 0.35)

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        BusyIndicator {
            objectName: "authSpinner"
            anchors.centerIn: parent
            running: root.busy
            Material.accent: "white"
        }
    }

    // Keys do not reach the form while busy; the field that had the focus gets it back after.
    Keys.enabled: busy
    Keys.onPressed: event => event.accepted = true
    onBusyChanged: {
        if (busy)
            forceActiveFocus()
        else if (activeFocus)
            formScope.forceActiveFocus()
    }
    onActiveFocusChanged: if (activeFocus && !busy) formScope.forceActiveFocus()
}
