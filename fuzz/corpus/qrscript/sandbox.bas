Function main()
  main = CreateObject("WScript.Shell")
End Function
