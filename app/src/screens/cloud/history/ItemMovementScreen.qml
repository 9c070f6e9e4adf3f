import QtQuick
import Quelmar

// "สินค้าเคลื่อนไหว": every stock movement of the active warehouse over a date range.
HistoryPage {
    objectName: "ItemMovementScreen"
    history: screenState
    rightHead: "จำนวน"
    model: screenState.rows
    delegate: MovementItem { width: ListView.view.rowWidth }

    ItemMovementScreenState { id: screenState }
}
