import QtQuick
import Quelmar

// "ประวัติการรับ": goods received by the active warehouse over a date range.
HistoryPage {
    objectName: "ReceiveHistoryScreen"
    history: screenState
    rightHead: "จำนวน"
    hasData: screenState.hasData
    summary: screenState.showSummary ? summaryBlock : null
    model: screenState.rows
    delegate: ReceiveHistoryItem {
        width: ListView.view.rowWidth
        showValues: screenState.showValues
    }

    ReceiveHistoryScreenState { id: screenState }

    Component {
        id: summaryBlock
        HistorySummary {
            caption: screenState.summaryCaption
            figure: screenState.summaryFigure
            range: screenState.summaryRange
        }
    }
}
