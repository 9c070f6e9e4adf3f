#!/usr/bin/env python3
"""Writes seed answers into the given corpus folders: deep nesting of arrays and objects under
both peers' envelopes, and realistic stock lists of 2,000 rows with Thai texts."""
import json
import sys

DEPTH = 20000


def deep(open_, close, inner="1"):
    return open_ * DEPTH + inner + close * DEPTH


def wifi_rows(count):
    return [{"InventId": i + 1, "WhouseCode": "WH01", "WhouseName": "คลังหน้าร้าน",
             "LocationCode": f"A{i % 9}", "LocationName": f"ชั้นวางสินค้า A{i % 9}",
             "OnhandQty": i % 250 + 0.5, "ItemCode": f"P{100000 + i}",
             "ItemDescription1": f"สินค้าตัวอย่าง รหัส P{100000 + i}", "UnitName": "ชิ้น",
             "PriceUnit": 19.0, "MinStock": 5, "IsActive": True, "HasImage": i % 7 == 0,
             "ImageDate": "2026-12-01 09:00:00" if i % 7 == 0 else None} for i in range(count)]


seeds = {
    "deep_arrays_wifi.json": '{"result_code":"100","data":[' + deep("[", "]") + "]}",
    "deep_objects_wifi.json": '{"result_code":"100","data":' + deep('{"WhouseCode":', "}") + "}",
    "deep_arrays_cloud.json": '{"success":true,"message":"","data":[' + deep("[", "]") + "]}",
    "deep_objects_cloud.json": '{"success":true,"message":"","data":[' + deep('{"a":', "}") + "]}",
    "stock_wifi.json": json.dumps({"result_code": "100", "message": "", "data": wifi_rows(2000)}, ensure_ascii=False),
    "stock_cloud.json": json.dumps({"success": True, "message": "", "data": wifi_rows(2000)}, ensure_ascii=False),
}

for folder in sys.argv[1:]:
    for name, text in seeds.items():
        with open(f"{folder}/{name}", "w", encoding="utf-8") as out:
            out.write(text)
