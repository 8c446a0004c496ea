#pragma once
// One campaign task: the record the campaign files hold.

#include "game/campaign/campaign_state.h"
