import QtQuick
import Quelmar

// "ประวัติการเบิก/ขาย": goods issued or sold by the active warehouse over a date range.
HistoryPage {
    objectName: "IssueHistoryScreen"
    history: screenState
    rightHead: "จำนวนเงิน"
    hasData: screenState.hasData
    summary: screenState.showSummary ? summaryBlock : null
    model: screenState.rows
    delegate: IssueHistoryItem {
        width: ListView.view.rowWidth
        showValues: screenState.showValues
    }

    IssueHistoryScreenState { id: screenState }

    Component {
        id: summaryBlock
        HistorySummary {
            caption: screenState.summaryCaption
            figure: screenState.summaryFigure
            range: screenState.summaryRange
        }
    }
}
