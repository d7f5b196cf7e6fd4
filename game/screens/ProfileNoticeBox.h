// Shows the profile manager's waiting notices in the Ok box, one at a time, whenever no
// box is up. A notice counts as read only once its Ok is answered: a box hidden by a
// screen change shows it again.
#pragma once

// Once a frame.
void ShowProfileNotices();
