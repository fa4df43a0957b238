#ifndef HX_S_AUDIO_STREAM_FORMAT_H
#define HX_S_AUDIO_STREAM_FORMAT_H

namespace hx
{
namespace platform
{

//! The stream format of an output device.
struct SAudioStreamFormat
{
	unsigned SampleRate = 0;
	unsigned ChannelCount = 0;
	//! Interleaved floating-point samples, -1 to 1.
	bool IsLinearPCM = false;
};

} // end namespace platform
} // end namespace hx

#endif
