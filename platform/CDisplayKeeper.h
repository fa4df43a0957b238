#ifndef HX_C_DISPLAY_KEEPER_H
#define HX_C_DISPLAY_KEEPER_H

struct _XDisplay;

namespace hx
{
namespace platform
{

//! Holds a connection to the display a window would open on (DISPLAY) for as long as it
//! lives. A display whose last client leaves resets itself, which takes tens of milliseconds
//! and refuses connections meanwhile; start-up opens and closes connections of its own
//! (screen size queries) before the window's, and the display keeps this client through them.
//! A display that refuses the connection is asked again for up to 200 ms, since it may be in
//! the middle of such a reset. Holds nothing when there is no display.
class CDisplayKeeper
{
public:
	CDisplayKeeper();
	~CDisplayKeeper();
	CDisplayKeeper(const CDisplayKeeper&) = delete;
	CDisplayKeeper& operator=(const CDisplayKeeper&) = delete;

private:
	_XDisplay* Connection;
};

} // end namespace platform
} // end namespace hx

#endif
