#!/usr/bin/env python3
"""Writes the benchmark rooms: a yard with a basket, the kid and N pieces of rubbish
on a square grid, built from the game's own prefabs so they load like any level.

Run from anywhere; writes room100.json and room1000.json next to this script.
"""
import json
import math
import pathlib

TRASH = ["paper", "can", "banana", "bottle", "apple", "box", "sock"]
SPACING = 0.6  # metres between pieces: apart, as a player would find them


def room(count):
    side = math.ceil(math.sqrt(count))
    extent = side * SPACING
    origin = -extent / 2 + SPACING / 2
    children = [
        {"include": "prefabs/room/floor.json", "scale": [extent + 2, 0.2, extent + 2]},
        {"include": "prefabs/room/basket_blue.json", "position": [0, 0, -extent / 2 - 1.0],
         "children": [{"include": "prefabs/room/basket_snap.json", "position": [0.0, 0.95, 0.0]}]},
        {"include": "prefabs/characters/kid.json", "position": [extent / 2 + 0.8, 0, 0], "rotation": [0, 200, 0]},
        {"name": "Furnishing Places", "children": [
            {"include": "prefabs/furnishing/place.json", "name": "Plant Place", "position": [-extent / 2 - 0.8, 0, 0]}]},
        {"include": "prefabs/room/camera_border.json"},
        {"name": "SpawnPos"},
    ]
    for i in range(count):
        x = origin + (i % side) * SPACING
        z = origin + (i // side) * SPACING
        children.append({
            "include": f"prefabs/trash/{TRASH[i % len(TRASH)]}.json",
            "name": f"Trash {i + 1}",
            "position": [round(x, 3), 0, round(z, 3)],
            "rotation": [0, (i * 37) % 360, 0],
            "components": [{"type": "ItemRef", "GuidId": i + 1}],
        })
    return {
        "name": f"Room {count}",
        "components": [{
            "type": "LevelRef",
            "Name": f"Room {count}",
            "HaveSecondStage": False,
            "GO": ".",
            "LevelT": ".",
            "SpawnPos": "SpawnPos",
            "Snaps": ["Basket/BasketSnap", "Furnishing Places/Plant Place"],
            "CameraBorder": "CameraBorder",
            "Basket": "Basket",
            "Character": "Character",
            "Background": [0.78, 0.9, 0.86, 1],
            "StartPos": [8.667, 10.685, -8.367],
            "FocusEndPos": [11.367, 13.74, -8.367],
            "StartZoom": 6.2,
            "MaxZoom": 6.2,
            "MinZoom": 2.8,
            "LevelDoneZoom": 6.2,
            "ScrollBarUiItems": ["@prefabs/bar/plant_entry.json"],
        }],
        "children": children,
    }


def main():
    here = pathlib.Path(__file__).resolve().parent
    for count in (100, 1000):
        text = json.dumps(room(count), separators=(",", ":"))
        # One piece of rubbish a line keeps diffs of a regenerated room readable.
        text = text.replace(',{"include":"prefabs/trash/', ',\n{"include":"prefabs/trash/')
        (here / f"room{count}.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
