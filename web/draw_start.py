"""Draws the page's start into its markup at build time, from the core's lasting data: the pillars
from the page's two templates, as they stand after a reset, the hint beside them and the captions
that the core's sentences quote. The browser's parser makes all of it sooner than the page script
could; the script only listens to it (kolmun.js, "Pillar status"). Used by inline_page.py."""
import html
import re
import sys


def fail(message):
    sys.exit(f"draw_start: {message}")


def replace_once(text, old, new, what):
    if text.count(old) != 1:
        fail(f"{what} must hold {old!r} exactly once")
    return text.replace(old, new)


def take_template(page, name):
    """The template's one element as markup, and the page without the template."""
    found = re.search(rf'<template id="{name}">\n(.*?)\n</template>\n', page, re.S)
    if not found:
        fail(f"the page has no template {name}")
    return found.group(1), page[: found.start()] + page[found.end():]


def choice_group(template, choice, label, words, chosen):
    group = replace_once(template, 'role="radiogroup"',
                         f'role="radiogroup" aria-label="{html.escape(label)}"', "choice-template")
    for index, word in enumerate(words):
        checked = " checked" if index == chosen else ""
        word = html.escape(word)
        group = replace_once(group, f'<input type="radio" value="{index}"><span></span>',
                             f'<input type="radio" name="choice-{choice}" value="{index}"{checked}>'
                             f'<span data-word="{word}">{word}</span>', "choice-template")
    return group


def pillar_tile(tiles, choices, pillar, data):
    number, name = pillar["number"], html.escape(pillar["name"])
    look = next(each for each in data["reset"]["pillars"] if each["number"] == number)
    # A tile is half the width of the pillars' grid of four columns: the core's columns 0, 1 and 2
    # are the left, the middle and the right half.
    area = f'{pillar["row"] + 1} / {pillar["column"] + 1} / auto / span 2'
    tile = replace_once(tiles, 'class="pillar" role="group"',
                        f'class="pillar" role="group" style="grid-area: {area}" '
                        f'aria-labelledby="pillar-{number}"', "pillar-template")
    tile = replace_once(tile, '<h3 class="pillar-name"></h3>',
                        f'<h3 class="pillar-name" id="pillar-{number}">{name}</h3>', "pillar-template")
    classes = ["pillar-picture"]
    classes += ["fixed"] if pillar["position"] < 0 else []
    classes += ["green"] if look["green"] else []
    classes += [] if look["up"] else ["down"]
    tile = replace_once(tile, 'class="pillar-picture"',
                        f'class="{" ".join(classes)}" id="picture-{number}"', "pillar-template")
    # What a tap on each part of the picture changes: the upper part the colour, the base the
    # position, where the pillar has one.
    tile = replace_once(tile, 'class="colour-zone"', f'class="colour-zone" data-choice="{pillar["colour"]}"',
                        "pillar-template")
    if pillar["position"] >= 0:
        tile = replace_once(tile, 'class="position-zone ground"',
                            f'class="position-zone ground" data-choice="{pillar["position"]}"',
                            "pillar-template")
    # The first button of each pair is "Grün" or "Oben".
    groups = [choice_group(choices, pillar["colour"], f'{pillar["name"]} Farbe', data["colourWords"],
                           0 if look["green"] else 1)]
    if pillar["position"] >= 0:
        groups.append(choice_group(choices, pillar["position"], f'{pillar["name"]} Stellung',
                                   data["positionWords"], 0 if look["up"] else 1))
    return replace_once(tile, '<div class="choices"></div>',
                        '<div class="choices">' + "".join(groups) + "</div>", "pillar-template")


def draw_start(page, data):
    """The page with its start drawn: `page` is its markup, `data` the core's lasting data."""
    tiles, page = take_template(page, "pillar-template")
    choices, page = take_template(page, "choice-template")
    # The eye reads the pillars row by row, each row from the left.
    ordered = sorted(data["pillars"], key=lambda pillar: (pillar["row"], pillar["column"]))
    # Flex and grid boxes, all of them: the breaks between their tags would only be nodes more.
    drawn = re.sub(r">\s+<", "><", "".join(pillar_tile(tiles, choices, pillar, data)
                                          for pillar in ordered))
    page = replace_once(page, '<div id="pillars" class="pillars"></div>',
                        f'<div id="pillars" class="pillars">{drawn}</div>', "the page")
    page = replace_once(page, '<p id="picture-hint" class="hint"></p>',
                        f'<p id="picture-hint" class="hint">{html.escape(data["pictureHint"])}</p>',
                        "the page")

    def caption(found):
        return found.group(0) + html.escape(data[found.group(1)])

    page, count = re.subn(r'<button [^>]*data-caption="(\w+)"[^>]*>(?=</button>)', caption, page)
    if count == 0:
        fail("the page has no button with data-caption")
    return page
