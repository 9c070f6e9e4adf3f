import Quelmar

// An issued or sold line; its money for every user.
HistoryLineItem {
    objectName: "issueHistoryItem"
    partnerIcon: "person"
}
