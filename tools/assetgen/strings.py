"""Writes the string tables from source/strings.yaml."""
import os

from common import ASSETS, load_yaml, write_text

FILES = {"ja": "Localizable.strings", "en": "Localizable_en.strings"}


def generate():
    table = load_yaml("strings.yaml")
    for lang, name in FILES.items():
        lines = []
        for key, values in table.items():
            value = str(values[lang])
            for bad in (";", "="):
                if bad in value or bad in key:
                    raise ValueError(f"{key}: '{bad}' cannot appear in a table entry")
            lines.append(f'"{key}" = "{value}";')
        write_text(os.path.join(ASSETS, "localizable", name), "\n".join(lines) + "\n")


def keys():
    return list(load_yaml("strings.yaml").keys())
