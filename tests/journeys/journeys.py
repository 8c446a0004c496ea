#!/usr/bin/env python3
"""Player journeys: the real programs of a copied program folder, driven
under the X display as a person does. Usage: journeys.py <journey> <dist>"""

import argparse
import sys
import time
import traceback

import campaign_journeys
import game_over_journey
import korvane_campaign_journey
import korvane_journey
import menu_journeys
import play_journeys
import settings_journey
from harness import Journey, JourneyFailed

JOURNEYS = {f.__name__: f for f in (
    menu_journeys.first_start, menu_journeys.single_mission, menu_journeys.introduction,
    menu_journeys.clicks, menu_journeys.controls_and_language,
    campaign_journeys.campaign, campaign_journeys.travel, korvane_journey.city_wizard,
    korvane_campaign_journey.korvane_campaign, settings_journey.settings,
    korvane_journey.campaign_write_killed, play_journeys.shops, game_over_journey.game_over, play_journeys.tasks,
    play_journeys.boss_and_end)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    parser.add_argument("dist", help="the program folder to copy")
    args = parser.parse_args()
    j = Journey(args.journey, args.dist)
    error = None
    try:
        JOURNEYS[args.journey](j)
    except JourneyFailed as e:
        error = e
        print(f"FAILED: {e}")
    except Exception as e:  # a fault of the journey itself still names its step
        error = e
        traceback.print_exc()
        print(f"FAILED: journey {j.name}, step '{j.step_name}': {e!r}")
    finally:
        j.finish(error)
    print(f"{'failed' if error else 'passed'} in {time.monotonic() - j.started:.1f} s")
    return 1 if error else 0


if __name__ == "__main__":
    sys.exit(main())
