import QtQuick
import QtQuick.Controls
import Quelmar

// The cloud shell: the selected menu entry's page inside the responsive navigation frame.
// A page is found by its view name; one not in this build shows the placeholder.
ScreenFrame {
    id: page
    objectName: "TabsScreen"

    showTitleBar: false
    showBack: false

    TabsScreenState {
        id: screenState
        onSelectionChanged: pageLoader.show()
    }

    ResponsiveScaffold {
        anchors.fill: parent
        menus: screenState.menus
        selectedId: screenState.selectedId
        title: screenState.title
        companyName: screenState.companyName
        warehouseName: screenState.warehouseName
        userLine: screenState.userLine
        versionText: screenState.versionText
        showAppBar: screenState.showAppBar
        onMenuSelected: (id) => screenState.select(id)
        onLogoutRequested: screenState.logout()

        // The page shown before is dropped with its state. Its item goes on the next pass of the
        // event loop; it is closed now, so an answer arriving meanwhile shows nothing.
        Loader {
            id: pageLoader
            objectName: "pageLoader"
            anchors.fill: parent

            function show() {
                const view = screenState.pageView
                if (item && AppContext.navigator)
                    AppContext.navigator.innerPageDropped(item)
                setSource("")
                if (PageLocator.exists(view))
                    setSource(PageLocator.urlOrPlaceholder(view))
                else
                    setSource(PageLocator.urlOrPlaceholder(view), { pageName: view, showTitleBar: false })
            }
            Component.onCompleted: show()
            // A form page inside the shell opens with its first field focused, as a pushed one does.
            onLoaded: if (item && item.focusFirstField) item.focusFirstField()
        }
    }
}
