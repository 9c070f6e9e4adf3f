import Quelmar

// A received line; its money only for the administrator.
HistoryLineItem {
    objectName: "receiveHistoryItem"
    partnerIcon: "local_shipping"
}
